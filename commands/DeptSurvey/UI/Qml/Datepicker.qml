import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls 1.4 as C1
import "."

TextField {
    id: root
    property string dateValue: ""
    property bool visibleBt: true
    property int position: 0

    color: "#515151"
    font.family: UxStyle.fontFamily
    font.pixelSize: 13
    renderType: Text.NativeRendering
    selectByMouse: true
    rightPadding: visibleBt ? 30 : 6

    // Day text from the calendar's date as the user sees it (local calendar day).
    function dayText(d) {
        return Qt.formatDate(d, "yyyy-MM-dd")
    }

    function parseDay(text) {
        var m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text)
        if (!m)
            return null
        var d = new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]))
        return isNaN(d.getTime()) ? null : d
    }

    onDateValueChanged: {
        text = dateValue
        var d = parseDay(dateValue)
        if (d)
            calendar.selectedDate = d
        popup.close()
    }

    UxIconButton {
        objectName: "dateButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 26
        leftPadding: 0
        rightPadding: 0
        icon.width: 18
        icon.height: 18
        icon.source: "qrc:/ui/images/date.png"
        visible: root.visibleBt
        onClicked: popup.open()
    }

    Popup {
        id: popup
        objectName: "datePopup"
        y: root.position === 1 ? -225 : -10
        // Sized to the calendar so that presses on it count as inside the pop-up.
        width: calendar.implicitWidth
        height: calendar.implicitHeight
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        background: null

        C1.Calendar {
            id: calendar
            objectName: "calendar"
            onReleased: {
                var t = root.dayText(date)
                root.text = t
                root.dateValue = t
            }
        }
    }
}
