import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Templates 2.15 as T
import "."

T.ComboBox {
    id: control
    property alias comboxIconVisble: arrowArea.visible
    property int popupMaxHeight: 200
    property string placeholderText: ""

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 24
    leftPadding: 0
    rightPadding: arrowArea.visible ? arrowArea.width + 3 : 0
    hoverEnabled: true
    font.family: UxStyle.fontFamily
    font.pixelSize: 12
    palette.highlight: "#3399ff"
    palette.mid: "#3399ff"
    palette.text: "#515151"
    palette.buttonText: "#515151"

    delegate: ItemDelegate {
        id: entry
        width: control.popup.availableWidth
        padding: 0
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
        contentItem: UxLabel {
            leftPadding: 5
            topPadding: 2
            bottomPadding: 2
            text: control.textRole
                  ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole])
                  : modelData
            font.weight: control.currentIndex === index ? Font.DemiBold : Font.Normal
            color: entry.highlighted ? "white" : "#515151"
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: entry.highlighted ? "#3399ff" : "white"
        }
    }

    indicator: Rectangle {
        id: arrowArea
        objectName: "comboArrow"
        x: control.width - width - 3
        y: (control.height - height) / 2
        width: 22
        height: 22
        color: control.hovered ? "#335191ce" : "transparent"

        // A square turned by 45 degrees and cut in half is the filled down-triangle.
        Item {
            anchors.centerIn: parent
            width: 8
            height: 4
            clip: true
            Rectangle {
                width: 5.657
                height: 5.657
                x: (8 - width) / 2
                y: -height / 2
                rotation: 45
                color: "#444444"
                antialiasing: true
            }
        }
    }

    contentItem: UxTextField {
        text: control.editable ? control.editText : control.displayText
        placeholderText: control.placeholderText
        enabled: control.editable
        readOnly: !control.editable
        autoScroll: control.editable
        validator: control.validator
        inputMethodHints: control.inputMethodHints
        font: control.font
        verticalAlignment: Text.AlignVCenter
        background: null
    }

    background: Rectangle {
        implicitWidth: 80
        implicitHeight: 24
        color: "white"
        border.width: 1
        border.color: control.activeFocus ? "#2b579a" : "#d4d8dc"
    }

    popup: T.Popup {
        y: control.height
        width: control.width
        height: Math.min(control.popupMaxHeight, contentItem.implicitHeight + topPadding + bottomPadding)
        topMargin: 6
        bottomMargin: 6
        padding: 1

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            ScrollIndicator.vertical: ScrollIndicator { }
        }

        background: Rectangle {
            color: "white"
            border.color: control.palette.mid
        }
    }
}
