/*
 * Main window with a fixed ribbon toolbar, a tab bar over a stacked widget of pages, and a home
 * page that cannot be removed. m_pages, the tab bar and the stack keep one index per page; AddPage
 * and RemovePage change all three and then resync the tab selection to the stack's current widget.
 * Every page switch goes through switchTo, which raises m_switching while it moves the tab bar so
 * the currentChanged handler does not re-enter it. Ribbon buttons are kept by command key.
 */
#include "MainWindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace WORKBENCH {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("workbenchMainWindow"));
    setWindowTitle(QStringLiteral("项目管理工作台"));
    resize(1600, 1000);
    setDockNestingEnabled(true);

    auto* ribbon = new QToolBar(QStringLiteral("功能区"), this);
    ribbon->setObjectName(QStringLiteral("ribbon"));
    ribbon->setMovable(false);
    ribbon->setFloatable(false);
    ribbon->setIconSize(QSize(32, 32));
    ribbon->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_ribbonPanel = new QWidget(ribbon);
    auto* ribbonLayout = new QHBoxLayout(m_ribbonPanel);
    ribbonLayout->setContentsMargins(4, 2, 4, 2);
    ribbonLayout->addStretch();
    ribbon->addWidget(m_ribbonPanel);
    addToolBar(Qt::TopToolBarArea, ribbon);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new QTabBar(central);
    m_tabs->setObjectName(QStringLiteral("pageTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->setExpanding(false);
    m_stack = new QStackedWidget(central);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    setCentralWidget(central);

    // Created without a parent; AddPage puts it into the stack, which then owns it.
    m_home = new QWidget;
    m_home->setObjectName(QStringLiteral("homePage"));
    auto* homeLayout = new QVBoxLayout(m_home);
    m_homeText = new QLabel(m_home);
    m_homeText->setWordWrap(true);
    m_homeText->setTextFormat(Qt::RichText);
    m_homeText->setAlignment(Qt::AlignCenter);
    homeLayout->addWidget(m_homeText);
    AddPage(QStringLiteral("首页"), m_home);

    // Reached with m_switching false only for tab changes this class did not make, such as a
    // user's click.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_switching && index >= 0 && index < static_cast<int>(m_pages.size()))
            switchTo(m_pages[static_cast<std::size_t>(index)]);
    });
}

MainWindow::~MainWindow() = default;

void MainWindow::SetHomeText(const QString& html)
{
    m_homeText->setText(html);
}

int MainWindow::indexOf(QWidget* page) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i] == page)
            return static_cast<int>(i);
    }
    return -1;
}

bool MainWindow::HasPage(QWidget* page) const
{
    return page && indexOf(page) >= 0;
}

bool MainWindow::AddPage(const QString& title, QWidget* page)
{
    if (!page || HasPage(page))
        return false;
    // Covers addTab, which selects the first tab on its own and would otherwise switch pages
    // through the handler.
    m_switching = true;
    m_pages.push_back(page);
    m_stack->addWidget(page);
    m_tabs->addTab(title);
    // Adding a page does not put it in front; the tab bar would select the first one it gets.
    m_tabs->setCurrentIndex(indexOf(CurrentPage()));
    m_switching = false;
    return true;
}

bool MainWindow::RemovePage(QWidget* page)
{
    const int index = indexOf(page);
    if (index < 0 || page == m_home)
        return false;
    // The page is left through switchTo while it is still listed, so the callbacks fire before it
    // is removed.
    const bool wasCurrent = CurrentPage() == page;
    if (wasCurrent)
        switchTo(m_home);
    m_switching = true;
    m_pages.erase(m_pages.begin() + index);
    m_tabs->removeTab(index);
    m_stack->removeWidget(page);
    page->hide();
    // With no parent the page is handed back to the caller, and the window no longer deletes it.
    page->setParent(nullptr);
    m_tabs->setCurrentIndex(indexOf(CurrentPage()));
    m_switching = false;
    return true;
}

bool MainWindow::SetCurrentPage(QWidget* page)
{
    if (!HasPage(page))
        return false;
    switchTo(page);
    return true;
}

QWidget* MainWindow::CurrentPage() const
{
    return m_stack->currentWidget();
}

void MainWindow::SavePage()
{
    m_saved = CurrentPage();
}

void MainWindow::RestoreSavedPage()
{
    // m_saved is a guarded pointer: a page deleted since SavePage reads as null, and the home page
    // is shown instead.
    switchTo(m_saved && HasPage(m_saved) ? m_saved.data() : m_home);
}

void MainWindow::switchTo(QWidget* page)
{
    // A null page or the page already in front only resyncs the tab bar, with no callback or
    // signal.
    if (!page || page == CurrentPage()) {
        m_switching = true;
        m_tabs->setCurrentIndex(indexOf(CurrentPage()));
        m_switching = false;
        return;
    }
    m_switching = true;
    m_stack->setCurrentWidget(page);
    m_tabs->setCurrentIndex(indexOf(page));
    m_switching = false;
    // Runs once m_switching is cleared and the new page is in front.
    if (onPageLeaving)
        onPageLeaving();
    if (onPageChanged)
        onPageChanged();
    emit currentPageChanged();
}

QToolButton* MainWindow::AddRibbonButton(const QString& panel, const QString& caption, const QString& cmdKey,
                                         const QString& iconPath)
{
    auto* group = new QFrame(m_ribbonPanel);
    group->setFrameShape(QFrame::StyledPanel);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(6, 2, 6, 2);
    auto* button = new QToolButton(group);
    button->setObjectName(cmdKey);
    button->setText(caption);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    if (!iconPath.isEmpty())
        button->setIcon(QIcon(iconPath));
    auto* label = new QLabel(panel, group);
    label->setAlignment(Qt::AlignCenter);
    groupLayout->addWidget(button, 0, Qt::AlignHCenter);
    groupLayout->addWidget(label);
    auto* layout = static_cast<QHBoxLayout*>(m_ribbonPanel->layout());
    // The panel layout ends with a stretch; inserting before it keeps the groups packed to the
    // left in the order they were added.
    layout->insertWidget(layout->count() - 1, group);
    m_ribbon[cmdKey] = button;
    connect(button, &QToolButton::clicked, this, [this, button, cmdKey](bool checked) {
        // The command decides the checked state (through the ribbon manager), not the press.
        button->setChecked(!checked);
        if (onRibbonClicked)
            onRibbonClicked(cmdKey);
    });
    return button;
}

QToolButton* MainWindow::RibbonButton(const QString& cmdKey) const
{
    auto it = m_ribbon.find(cmdKey);
    return it == m_ribbon.end() ? nullptr : it->second;
}

}  // namespace WORKBENCH
