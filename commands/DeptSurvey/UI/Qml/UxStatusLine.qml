import QtQuick 2.15
import QtQuick.Layouts 1.15
import "."

// The slim line above a view that says what it shows when that is not fresh data: a failed
// load or save (with "重试" for a load), or a stored copy while the server cannot be reached.
Rectangle {
    id: root
    property QtObject loadState: null
    signal retry()

    readonly property string text: loadState ? loadState.statusText : ""
    readonly property bool offline: !!loadState && loadState.offline

    visible: text !== ""
    implicitHeight: visible ? 28 : 0
    color: offline ? "#fff8e1" : "#fdecea"
    border.width: 1
    border.color: offline ? "#f0d58a" : "#f1b0a8"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 4
        spacing: 8

        UxText {
            objectName: "statusText"
            Layout.fillWidth: true
            text: root.text
            font.pixelSize: 12
            color: root.offline ? "#6b5200" : "#a12a1c"
            elide: Text.ElideRight
        }
        UxButton {
            objectName: "retryButton"
            text: "重试"
            visible: !!root.loadState && root.loadState.canRetry
            implicitWidth: 56
            implicitHeight: 22
            onClicked: root.retry()
        }
    }
}
