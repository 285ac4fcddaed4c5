import QtQuick
import Lumaro

// The details of one movie of the catalogue.
AppScreen {
    id: root

    objectName: "MovieContent"
    // The movie's stream_id as text, "" where it has none.
    property string streamId: ""
    // The catalogue record of the grid's source row.
    property record movie
}
