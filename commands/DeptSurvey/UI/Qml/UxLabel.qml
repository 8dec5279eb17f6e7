import QtQuick 2.15
import QtQuick.Controls 2.15
import "."

Label {
    font.family: UxStyle.fontFamily
    font.pixelSize: 12
    color: "#515151"
}
