import QtQuick
import Lumaro

// The details of one series of the catalogue.
AppScreen {
    id: root

    objectName: "SerieContent"
    // The series' series_id as text, "" where it has none.
    property string seriesId: ""
    // The catalogue record of the grid's source row.
    property record serie
}
