import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.impl 2.15
import QtQuick.Templates 2.15 as T
import "."

T.CheckBox {
    id: control
    property color indicatorColor: "#515151"
    property color textColor: "#333333"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 2
    topPadding: 0
    bottomPadding: 0
    spacing: 5
    font.family: UxStyle.fontFamily
    font.pixelSize: 12

    indicator: Rectangle {
        implicitWidth: 12
        implicitHeight: 12
        x: control.text ? control.leftPadding : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 1
        color: "transparent"
        border.width: control.visualFocus ? 2 : 1
        border.color: control.indicatorColor

        ColorImage {
            anchors.centerIn: parent
            width: 10
            height: 10
            fillMode: Image.PreserveAspectFit
            source: "qrc:/qt-project.org/imports/QtQuick/Controls.2/images/check.png"
            color: control.indicatorColor
            visible: control.checkState === Qt.Checked
        }

        Rectangle {
            anchors.centerIn: parent
            width: 7
            height: 7
            color: control.indicatorColor
            visible: control.checkState === Qt.PartiallyChecked
        }
    }

    contentItem: UxText {
        leftPadding: control.indicator && control.text ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.textColor
        verticalAlignment: Text.AlignVCenter
        visible: control.text !== ""
    }
}
