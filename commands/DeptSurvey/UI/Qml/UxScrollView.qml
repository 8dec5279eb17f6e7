import QtQuick 2.15
import QtQuick.Controls 1.4 as C1
import QtQuick.Controls.Styles 1.4

C1.ScrollView {
    verticalScrollBarPolicy: Qt.ScrollBarAlwaysOn
    frameVisible: false

    style: ScrollViewStyle {
        transientScrollBars: false
        handle: Item {
            implicitWidth: 6
            implicitHeight: 18
            Rectangle {
                anchors.fill: parent
                radius: 3
                color: styleData.hovered ? "#808080" : "#D3D3D3"
            }
        }
        scrollBarBackground: Item {
            implicitWidth: 6
            implicitHeight: 18
        }
        incrementControl: Item { }
        decrementControl: Item { }
        frame: Item { }
        corner: Item { }
    }
}
