pragma Singleton
import QtQuick 2.15

// House font: the Windows YaHei face where installed, else a CJK face that Linux desktops carry.
QtObject {
    readonly property string fontFamily: {
        var families = Qt.fontFamilies()
        if (families.indexOf("微软雅黑") >= 0 || families.indexOf("Microsoft YaHei") >= 0)
            return "微软雅黑"
        if (families.indexOf("WenQuanYi Micro Hei") >= 0)
            return "WenQuanYi Micro Hei"
        return "微软雅黑"
    }
}
