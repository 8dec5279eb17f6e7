import QtQuick 2.15
import QtQuick.Window 2.15
import "."

// Lies over a panel while a job runs for it (busy: the panel's PanelBusy, or null). From the
// job's start the panel takes no mouse, wheel, hover or keys, and nothing on screen changes, so a
// quick step does not flicker; once the job has run a moment (busy.shown) a light veil shows a
// spinner, the step and "取消". The panel is not disabled: disabled controls turn grey at once.
// Drags pass this item by; the panel's drop area refuses them itself while busy.
Item {
    id: root
    property QtObject busy: null
    // The panel covered: keyboard focus inside it moves here while busy, and back afterwards.
    property Item target: null
    // Items inside target that stay usable (the edit window's title bar).
    property var exempt: []
    // The strip at the top left unveiled (the status line); it takes no input either.
    property real veilTopMargin: 0

    // A hidden panel (the form not shown for this node type) is not covered.
    readonly property bool working: !!busy && busy.busy && (!target || target.visible)
    readonly property bool shown: working && busy.shown

    // The item that had the keyboard focus inside the panel when it was taken.
    property Item focusBefore: null

    function covers(item) {
        for (var it = item; it; it = it.parent) {
            if (it === root || root.exempt.indexOf(it) >= 0)
                return false
            if (it === root.target)
                return true
        }
        return false
    }

    function guardFocus() {
        var current = root.Window.activeFocusItem
        if (!root.working || !current || !root.covers(current))
            return
        root.focusBefore = current
        keySink.forceActiveFocus()
    }

    function releaseFocus() {
        var before = root.focusBefore
        root.focusBefore = null
        if (keySink.activeFocus && before && before.visible && before.enabled)
            before.forceActiveFocus()
    }

    onWorkingChanged: working ? guardFocus() : releaseFocus()

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() { root.guardFocus() }
    }

    // Holds the keyboard focus while the panel waits and swallows the keys; Tab and Backtab pass,
    // so the focus can still leave the panel.
    Item {
        id: keySink
        objectName: "busyKeySink"
        Keys.onPressed: event.accepted = root.working && event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab
        Keys.onReleased: event.accepted = root.working
    }

    MouseArea {
        id: catcher
        objectName: "busyInputCatcher"
        anchors.fill: parent
        // Not "enabled": a MouseArea's own flag leaves it taking hover and setting the cursor.
        visible: root.working
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        // The panel's own cursors (text beam) would show through otherwise.
        cursorShape: Qt.ArrowCursor
        onWheel: wheel.accepted = true
    }

    Rectangle {
        id: veil
        objectName: "busyVeil"
        anchors.fill: parent
        anchors.topMargin: root.veilTopMargin
        visible: root.shown
        color: "#b3ffffff"

        // A plain card keeps the step readable over whatever the panel shows.
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 20, Math.max(busyText.implicitWidth, cancelButton.implicitWidth) + 40)
            height: steps.implicitHeight + 32
            radius: 4
            color: "white"
            border.width: 1
            border.color: "#d4d8dc"

            Column {
                id: steps
                anchors.centerIn: parent
                width: parent.width - 40
                spacing: 10

                UxSpinner {
                    objectName: "busySpinner"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 32
                    height: 32
                }
                UxText {
                    id: busyText
                    objectName: "busyText"
                    width: parent.width
                    visible: text !== ""
                    text: root.busy ? root.busy.text : ""
                    color: "#515151"
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
                UxButton {
                    id: cancelButton
                    objectName: "busyCancel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "取消"
                    onClicked: {
                        if (root.busy)
                            root.busy.cancel()
                    }
                }
            }
        }
    }
}
