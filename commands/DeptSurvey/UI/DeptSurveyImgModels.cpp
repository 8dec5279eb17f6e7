/*
 * Implements the two image row models. The constructors store every value without emitting
 * anything, and each setter stores its value and then emits its notify signal; only setSelected
 * compares with the current value first.
 */
#include "DeptSurveyImgModels.h"

// With a parent given, Qt's object tree deletes this row together with that parent.
DeptSurveyImgModel::DeptSurveyImgModel(QObject* parent, const QUrl& imgPath, const QString& imgName,
                                       const QString& imgId, bool imgDef, const QUrl& minImgPath)
    : QObject(parent)
    , m_imgPath(imgPath)
    , m_imgName(imgName)
    , m_imgId(imgId)
    , m_imgDef(imgDef)
    , m_minImgPath(minImgPath)
{
}

void DeptSurveyImgModel::setImgPath(const QUrl& value)
{
    m_imgPath = value;
    emit imgPathChanged();
}

void DeptSurveyImgModel::setImgName(const QString& value)
{
    m_imgName = value;
    emit imgNameChanged();
}

// Sends the stored id with the signal, while the other notifications of this class carry nothing,
// so their listeners must re-read the getter.
void DeptSurveyImgModel::setImgId(const QString& value)
{
    m_imgId = value;
    emit imgIdChanged(m_imgId);
}

void DeptSurveyImgModel::setImgDef(bool value)
{
    m_imgDef = value;
    emit imgDefChanged();
}

void DeptSurveyImgModel::setMinImgPath(const QUrl& value)
{
    m_minImgPath = value;
    emit minImg_PathChanged();
}

// The row starts unselected; only setSelected changes that.
DeptSurveyImgFormModel::DeptSurveyImgFormModel(QObject* parent, const QString& imgName, const QString& uploadTime,
                                               const QString& uploadUser, const QString& imgSize,
                                               const QString& imgId, bool imgDef)
    : QObject(parent)
    , m_imgName(imgName)
    , m_uploadTime(uploadTime)
    , m_uploadUser(uploadUser)
    , m_imgSize(imgSize)
    , m_imgId(imgId)
    , m_imgDef(imgDef)
{
}

void DeptSurveyImgFormModel::setImgName(const QString& value)
{
    m_imgName = value;
    emit imgNameChanged();
}

void DeptSurveyImgFormModel::setUploadTime(const QString& value)
{
    m_uploadTime = value;
    emit upLoadTimeChanged();
}

void DeptSurveyImgFormModel::setUploadUser(const QString& value)
{
    m_uploadUser = value;
    emit upLoadUserChanged();
}

void DeptSurveyImgFormModel::setImgSize(const QString& value)
{
    m_imgSize = value;
    emit imgSizeChanged();
}

void DeptSurveyImgFormModel::setImgId(const QString& value)
{
    m_imgId = value;
    emit imgIdChanged();
}

// Writing the current selection again emits nothing, whereas every other setter in this file
// notifies even when the value is unchanged.
void DeptSurveyImgFormModel::setSelected(bool value)
{
    if (m_selected == value)
        return;
    m_selected = value;
    emit selectedChanged();
}

void DeptSurveyImgFormModel::setImgDef(bool value)
{
    m_imgDef = value;
    emit imgDefChanged();
}
