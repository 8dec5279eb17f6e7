#pragma once

#include "basecore/HostFrameExport.h"
#include "basecore/ObserverList.h"

#include <boost/any.hpp>

#include <string>

namespace COMMONPACKAGE {

inline const wchar_t* const kMainWindowUIMgrKey = L"MAINWINDOW_UI_MGR";

// Told when the main window's central page changes. Every notification is empty by default.
class HOSTFRAME_EXPORT MainWindowUIObserver
{
public:
    virtual ~MainWindowUIObserver() = default;

    // After another page became the current central page.
    virtual void OnCentralWidgetChanged() {}
    // After another page became current, before OnCentralWidgetChanged: the page that was left
    // is no longer the current one.
    virtual void OnCentralWidgetLeaving() {}
    // After the main window has been shown for the first time.
    virtual void OnMainWindowShown() {}
    // Before the main window closes.
    virtual void OnMainWindowClosing() {}
};

// The host's main window ("MAINWINDOW_UI_MGR"): central pages and dock widgets. Widgets travel
// as boost::any holding QWidget*; dock lists as boost::any holding std::vector<QDockWidget*>.
class HOSTFRAME_EXPORT IMainWindowUIMgr : public BASECORE::IObserverSubject<MainWindowUIObserver>
{
public:
    virtual ~IMainWindowUIMgr() = default;

    // Adds a central page (QWidget*) with a tab title; the main window reparents it.
    virtual bool AddCentralWidget(const std::wstring& title, const boost::any& widget) = 0;
    // Takes the page (QWidget*) out again without deleting it.
    virtual bool RemoveCentralWidget(const boost::any& widget) = 0;
    // Remembers the current page so that RestoreDefaultCentralWidget can return to it.
    virtual void SaveCurrentCentralWidget() = 0;
    // The current central page as QWidget* (null when there is none).
    virtual boost::any GetCurrentCentralWidget() const = 0;
    // Makes a page that was added the current one.
    virtual bool SetCurrentCentralWidget(const boost::any& widget) = 0;
    // The dock widgets of a Qt::DockWidgetArea (given as boost::any of Qt::DockWidgetArea).
    virtual boost::any GetDockWidgets(const boost::any& area) const = 0;
    // Shows the page remembered by SaveCurrentCentralWidget, or the host's home page.
    virtual void RestoreDefaultCentralWidget() = 0;
};

}  // namespace COMMONPACKAGE
