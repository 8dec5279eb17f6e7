import QtQuick 2.15

// A faint ring with a turning arc: a step is still under way. It turns only while shown.
Item {
    id: root
    property color color: "#2668c9"
    property real lineWidth: Math.max(2, Math.round(Math.min(width, height) / 8))

    implicitWidth: 28
    implicitHeight: 28

    Canvas {
        id: ring
        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var r = Math.min(width, height) / 2 - root.lineWidth / 2
            if (r <= 0)
                return
            ctx.lineWidth = root.lineWidth
            ctx.lineCap = "round"
            ctx.strokeStyle = Qt.rgba(root.color.r, root.color.g, root.color.b, 0.2)
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
            ctx.stroke()
            ctx.strokeStyle = root.color
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, Math.PI / 4)
            ctx.stroke()
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.visible
        }
    }

    onColorChanged: ring.requestPaint()
    onLineWidthChanged: ring.requestPaint()
}
