import QtQuick 2.15

// Stand-in for a panel's busy state (the view model's deptBusy, unitBusy, galleryBusy, editBusy,
// exportBusy): the same properties, and how often "取消" was asked for.
QtObject {
    property bool busy: false
    property bool shown: false
    property string text: ""
    property int cancelCount: 0

    function cancel() {
        ++cancelCount
    }
}
