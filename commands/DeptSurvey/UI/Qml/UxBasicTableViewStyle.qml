import QtQuick 2.15
import QtQuick.Controls.Styles 1.4

TableViewStyle {
    highlightedTextColor: "black"
}
