#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QLabel;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace WORKBENCH {

// The workbench window: a ribbon on top, central pages (a tab per page) and dock widgets.
// Page changes are reported through the two callbacks: "leaving" once the new page is in front
// (so a page can see that it is no longer current), then "changed".
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QWidget* HomePage() const { return m_home; }
    void SetHomeText(const QString& html);

    bool AddPage(const QString& title, QWidget* page);
    bool RemovePage(QWidget* page);
    bool SetCurrentPage(QWidget* page);
    QWidget* CurrentPage() const;
    bool HasPage(QWidget* page) const;
    void SavePage();
    void RestoreSavedPage();

    std::function<void()> onPageLeaving;
    std::function<void()> onPageChanged;

    // Ribbon: a checkable button that asks onRibbonClicked(cmdKey) when pressed; its checked
    // state changes only through SetRibbonChecked.
    QToolButton* AddRibbonButton(const QString& panel, const QString& caption, const QString& cmdKey,
                                 const QString& iconPath);
    QToolButton* RibbonButton(const QString& cmdKey) const;
    std::function<void(const QString& cmdKey)> onRibbonClicked;

signals:
    void currentPageChanged();

private:
    void switchTo(QWidget* page);
    int indexOf(QWidget* page) const;

    QWidget* m_ribbonPanel = nullptr;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_home = nullptr;
    QLabel* m_homeText = nullptr;
    QPointer<QWidget> m_saved;
    std::vector<QWidget*> m_pages;
    std::map<QString, QToolButton*> m_ribbon;
    bool m_switching = false;
};

}  // namespace WORKBENCH
