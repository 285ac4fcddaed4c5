import QtQuick
import Lumaro

// The first screen of every start, and where a sign-out returns: restores the
// stored account, then gives way to home or to a sign-in path.
AppScreen {
    id: root

    // Where the screen goes once the stored data's question is answered.
    property string pendingRoute

    function offerRecovery() {
        if (recovery.offered)
            savedData.open();
    }

    SplashScreenLogic {
        id: logic

        wide: Sizing.isTv
        auth: AuthBloc
        liveCategories: LiveCatyBloc
        movieCategories: MovieCatyBloc
        seriesCategories: SeriesCatyBloc
        settings: SettingsCubit
        onGoScreen: route => {
            if (savedData.visible)
                root.pendingRoute = route;
            else
                Navigator.replaceNamed(route, {}, root);
        }
    }

    SavedDataRecovery {
        id: recovery
    }

    DialogSavedData {
        id: savedData

        recovery: recovery
        onClosed: {
            if (root.pendingRoute)
                Navigator.replaceNamed(root.pendingRoute, {}, root);
        }
    }

    LoadingWidget {
        anchors.fill: parent
    }

    onRedrawsChanged: DebugLog.write("width: " + Sizing.width)
    Component.onCompleted: {
        DebugLog.write("width: " + Sizing.width);
        // After the first frame, as the screen's first step.
        Qt.callLater(logic.start); // qmllint disable type
        // After the navigator has given the new screen the focus.
        Qt.callLater(root.offerRecovery);
    }
}
