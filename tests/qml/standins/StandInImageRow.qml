import QtQuick 2.15

// Stand-in for a row of the edit window's table.
QtObject {
    property string img_name: ""
    property string upload_time: ""
    property string upload_user: ""
    property string img_size: ""
    property string img_id: ""
    property bool selected: false
    property bool img_Def: false
}
