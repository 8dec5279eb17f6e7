import QtQuick.Controls 1.4

// A plain named column for table tests.
TableViewColumn {
    role: "img_name"
    title: "名称"
    width: 120
}
