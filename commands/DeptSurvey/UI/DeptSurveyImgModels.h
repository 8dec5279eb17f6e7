/*
 * Declares the two QObject rows behind the image views. DeptSurveyImgModel is a gallery tile with
 * a picture URL, a thumbnail URL, a name, a server id and an imgDef flag; DeptSurveyImgFormModel
 * is an edit-table row that adds upload time, uploader, size text and a selection flag. Both get
 * their data at construction and publish it as QML properties whose names differ from the C++
 * accessors, for example img_Path reading imgPath(). The two metatype declarations let pointers to
 * ObservableCollection lists of either row be held inside QVariant.
 */
#pragma once

#include "ObservableCollection.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>

// One effect image of the gallery: the cached picture, its thumbnail and its server identity.
class DeptSurveyImgModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl img_Path READ imgPath WRITE setImgPath NOTIFY imgPathChanged)
    Q_PROPERTY(QString img_Name READ imgName WRITE setImgName NOTIFY imgNameChanged)
    Q_PROPERTY(QString img_Id READ imgId WRITE setImgId NOTIFY imgIdChanged)
    Q_PROPERTY(bool img_Def READ imgDef WRITE setImgDef NOTIFY imgDefChanged)
    Q_PROPERTY(QUrl minImg_Path READ minImgPath WRITE setMinImgPath NOTIFY minImg_PathChanged)

public:
    DeptSurveyImgModel(QObject* parent, const QUrl& imgPath, const QString& imgName, const QString& imgId,
                       bool imgDef, const QUrl& minImgPath);

    QUrl imgPath() const { return m_imgPath; }
    QString imgName() const { return m_imgName; }
    QString imgId() const { return m_imgId; }
    bool imgDef() const { return m_imgDef; }
    QUrl minImgPath() const { return m_minImgPath; }

    // These setters always emit, also for an unchanged value.
    void setImgPath(const QUrl& value);
    void setImgName(const QString& value);
    void setImgId(const QString& value);
    void setImgDef(bool value);
    void setMinImgPath(const QUrl& value);

signals:
    void imgPathChanged();
    void imgNameChanged();
    // This is the only notification of either class that has an argument: it carries the id that
    // was just stored.
    void imgIdChanged(const QString& id);
    void imgDefChanged();
    void minImg_PathChanged();

private:
    QUrl m_imgPath;
    QString m_imgName;
    QString m_imgId;
    // Initialised to false, but the constructor always overwrites it from its imgDef argument.
    bool m_imgDef = false;
    QUrl m_minImgPath;
};

// One row of the edit window's image table; only `selected` is written by the view.
class DeptSurveyImgFormModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString img_name READ imgName WRITE setImgName NOTIFY imgNameChanged)
    Q_PROPERTY(QString upload_time READ uploadTime WRITE setUploadTime NOTIFY upLoadTimeChanged)
    Q_PROPERTY(QString upload_user READ uploadUser WRITE setUploadUser NOTIFY upLoadUserChanged)
    Q_PROPERTY(QString img_size READ imgSize WRITE setImgSize NOTIFY imgSizeChanged)
    Q_PROPERTY(QString img_id READ imgId WRITE setImgId NOTIFY imgIdChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool img_Def READ imgDef WRITE setImgDef NOTIFY imgDefChanged)

public:
    // Size and upload time arrive as display text; the class does no formatting of its own.
    DeptSurveyImgFormModel(QObject* parent, const QString& imgName, const QString& uploadTime,
                           const QString& uploadUser, const QString& imgSize, const QString& imgId, bool imgDef);

    QString imgName() const { return m_imgName; }
    QString uploadTime() const { return m_uploadTime; }
    QString uploadUser() const { return m_uploadUser; }
    QString imgSize() const { return m_imgSize; }
    QString imgId() const { return m_imgId; }
    bool selected() const { return m_selected; }
    bool imgDef() const { return m_imgDef; }

    // Every setter but setSelected emits also for an unchanged value.
    void setImgName(const QString& value);
    void setUploadTime(const QString& value);
    void setUploadUser(const QString& value);
    void setImgSize(const QString& value);
    void setImgId(const QString& value);
    void setSelected(bool value);
    void setImgDef(bool value);

signals:
    void imgNameChanged();
    void upLoadTimeChanged();
    void upLoadUserChanged();
    void imgSizeChanged();
    void imgIdChanged();
    void selectedChanged();
    void imgDefChanged();

private:
    QString m_imgName;
    QString m_uploadTime;
    QString m_uploadUser;
    QString m_imgSize;
    QString m_imgId;
    // The constructor does not set this, so every row starts unselected.
    bool m_selected = false;
    bool m_imgDef = false;
};

// Registers these collection pointer types with Qt's metatype system, which is required before a
// QVariant can hold them.
Q_DECLARE_METATYPE(ObservableCollection<DeptSurveyImgModel*>*)
Q_DECLARE_METATYPE(ObservableCollection<DeptSurveyImgFormModel*>*)
