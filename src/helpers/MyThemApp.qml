pragma Singleton
import QtQuick
import Lumaro

// The one dark look of the application: Roboto for every text, white text
// roles in screen-scaled points. Roles not listed here keep the dark theme's
// Roboto defaults.
QtObject {
    readonly property string fontFamily: "Roboto"
    readonly property string iconFamily: "Font Awesome 6 Free"
    readonly property color textColor: Colors.text

    // The eight replaced roles: bold 24, 22, 20, 18, 16, 14, regular 18, 16.
    readonly property font headlineLarge: styled(24, Font.Bold)
    readonly property font headlineMedium: styled(22, Font.Bold)
    readonly property font headlineSmall: styled(20, Font.Bold)
    readonly property font titleLarge: styled(18, Font.Bold)
    readonly property font titleMedium: styled(16, Font.Bold)
    readonly property font titleSmall: styled(14, Font.Bold)
    readonly property font bodyLarge: styled(18, Font.Normal)
    readonly property font bodyMedium: styled(16, Font.Normal)

    // Dark theme defaults, in logical pixels.
    readonly property font displaySmall: Qt.font({
            "family": fontFamily,
            "pixelSize": 36,
            "weight": Font.Normal
        })
    readonly property font labelLarge: Qt.font({
            "family": fontFamily,
            "pixelSize": 14,
            "weight": Font.Medium
        })
    readonly property font bodySmall: Qt.font({
            "family": fontFamily,
            "pixelSize": 12,
            "weight": Font.Normal
        })

    function styled(points: real, weight: int): font {
        return Qt.font({
                "family": fontFamily,
                "pixelSize": Math.max(1, Math.round(Sizing.sp(points))),
                "weight": weight
            });
    }
}
