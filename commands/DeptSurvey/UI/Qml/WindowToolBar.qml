import QtQuick 2.15

Row {
    id: root
    property bool hasMaxButton: true
    property bool hasCloseButton: true
    property bool isMaximized: false

    signal toggleMaximized()
    signal close()

    WindowToolBarButton {
        id: maxButton
        objectName: "maxButton"
        visible: root.hasMaxButton
        icon.source: root.isMaximized
                     ? (pressed ? "qrc:/ui/Images/window_toolbar/normal_pressed.png"
                                : "qrc:/ui/Images/window_toolbar/normal.png")
                     : (pressed ? "qrc:/ui/Images/window_toolbar/max_pressed.png"
                                : hovered ? "qrc:/ui/Images/window_toolbar/max_hover.png"
                                          : "qrc:/ui/Images/window_toolbar/max.png")
        onClicked: {
            root.toggleMaximized()
            root.isMaximized = !root.isMaximized
        }
        UxToolTip {
            delay: 500
            text: root.isMaximized ? "还原" : "最大化"
            visible: maxButton.hovered
        }
    }

    WindowToolBarButton {
        id: closeButton
        objectName: "closeButton"
        visible: root.hasCloseButton
        icon.source: pressed ? "qrc:/ui/Images/window_toolbar/close_pressed.png"
                             : hovered ? "qrc:/ui/Images/window_toolbar/close_hover.png"
                                       : "qrc:/ui/Images/window_toolbar/close.png"
        onClicked: root.close()
        UxToolTip {
            delay: 500
            text: "关闭"
            visible: closeButton.hovered
        }
    }
}
