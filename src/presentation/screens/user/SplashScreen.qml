import QtQuick
import Lumaro

// The first screen of every start, and where a sign-out returns: restores the
// stored account, then gives way to home or to a sign-in path.
AppScreen {
    id: root

    SplashScreenLogic {
        id: logic

        wide: Sizing.isTv
        auth: AuthBloc
        liveCategories: LiveCatyBloc
        movieCategories: MovieCatyBloc
        seriesCategories: SeriesCatyBloc
        settings: SettingsCubit
        onGoScreen: route => Navigator.replaceNamed(route, {}, root)
    }

    LoadingWidget {
        anchors.fill: parent
    }

    onRedrawsChanged: DebugLog.write("width: " + Sizing.width)
    Component.onCompleted: {
        DebugLog.write("width: " + Sizing.width);
        // After the first frame, as the screen's first step.
        Qt.callLater(logic.start);
    }
}
