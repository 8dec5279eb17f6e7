import QtQuick 2.15

// Stand-in for the region picker model over a small fixed tree.
QtObject {
    property var vctProvices: [""]
    property var vctCitys: [""]
    property var vctCountys: [""]
    property var reported: []

    readonly property var provinces: [{ id: 11, name: "北京市" }, { id: 44, name: "广东省" }]
    readonly property var cities: [{ id: 1101, parentId: 11, name: "市辖区" },
                                   { id: 4401, parentId: 44, name: "广州市" },
                                   { id: 4403, parentId: 44, name: "深圳市" }]
    readonly property var counties: [{ id: 110101, parentId: 1101, name: "东城区" },
                                     { id: 440305, parentId: 4403, name: "南山区" }]
    property var provinceIds: []
    property var cityIds: []
    property var countyIds: []

    function level(entries, parentId) {
        var names = [""]
        var ids = []
        for (var i = 0; i < entries.length; ++i) {
            if (parentId === undefined || entries[i].parentId === parentId) {
                names.push(entries[i].name)
                ids.push(entries[i].id)
            }
        }
        return { names: names, ids: ids }
    }

    function setProvince() {
        var l = level(provinces)
        provinceIds = l.ids
        vctProvices = l.names
    }
    function setProviceIndex(index) {
        var l = index >= 1 ? level(cities, provinceIds[index - 1]) : { names: [""], ids: [] }
        cityIds = l.ids
        vctCitys = l.names
    }
    function setCityIndex(index) {
        var l = index >= 1 ? level(counties, cityIds[index - 1]) : { names: [""], ids: [] }
        countyIds = l.ids
        vctCountys = l.names
    }
    function setAddressDetails(p, c, k) {
        reported = [provinceIds[p - 1], cityIds[c - 1], countyIds[k - 1]]
    }
}
