import QtQuick 2.15

// Stand-in for a gallery item.
QtObject {
    property url img_Path
    property string img_Name: ""
    property string img_Id: ""
    property bool img_Def: false
    property url minImg_Path
}
