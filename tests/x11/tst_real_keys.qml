import QtQuick
import QtQuick.Controls
import QtTest
import Lumaro

// Driven from outside by run_real_keys.sh: the X server's Right and
// XF86Select keys move the focus and press the button once.
Item {
    id: root

    readonly property bool navigationRoot: true

    width: 400
    height: 300

    RemoteControl {
        currentScreen: root
    }

    Button {
        id: first

        text: "first"
        focus: true
    }
    Button {
        id: second

        x: 200
        text: "second"
    }

    SignalSpy {
        id: secondClicks

        target: second
        signalName: "clicked"
    }

    TestCase {
        name: "RealKeys"
        when: windowShown

        function test_selectKeyFromTheXServer() {
            first.forceActiveFocus();
            console.log("READY FOR KEYS");
            tryVerify(() => secondClicks.count === 1, 15000);
            wait(300);
            compare(secondClicks.count, 1);
            verify(second.activeFocus);
        }
    }
}
