import QtQuick
import Lumaro

// The settings screen: the signed-in account (the password masked), a reload
// of the three category lists, and the two ways to sign out. Without a
// signed-in account it shows only its background.
AppScreen {
    id: root

    // Sign-out starts over at the start screen; the account's favourites and
    // history stay stored.
    function _signOut() {
        if (!Navigator.isActive(root))
            return;
        AuthBloc.logOut();
        Navigator.clearAndOpen("/");
    }

    function _refreshAll() {
        if (!Navigator.isActive(root))
            return;
        LiveCatyBloc.getCategories();
        MovieCatyBloc.getCategories();
        SeriesCatyBloc.getCategories();
        Navigator.pop(undefined, root);
    }

    AccountSummary {
        id: account

        auth: AuthBloc
    }

    Loader {
        anchors.fill: parent
        anchors.margins: 10
        active: account.signedIn
        focus: true

        sourceComponent: Column {
            AppBarSettings {
                width: parent.width
                onBackRequested: Navigator.pop(undefined, root) // qmllint disable unqualified
            }
            Item {
                width: 1
                height: Sizing.h(5)
            }
            Row {
                width: parent.width
                height: Math.max(boxes.implicitHeight, buttons.implicitHeight)

                Column {
                    id: boxes

                    width: parent.width / 2
                    spacing: 10

                    SettingsBox {
                        Text {
                            objectName: "settingsDate"
                            text: account.dateLine // qmllint disable unqualified
                            color: MyThemApp.textColor
                            font: MyThemApp.titleSmall
                        }
                        Text {
                            objectName: "settingsExpiration"
                            visible: account.hasExpDate // qmllint disable unqualified
                            text: account.expirationLine // qmllint disable unqualified
                            color: Colors.muted
                            font: MyThemApp.titleSmall
                        }
                    }
                    SettingsBox {
                        Text {
                            objectName: "settingsName"
                            text: account.nameLine // qmllint disable unqualified
                            color: MyThemApp.textColor
                            font: MyThemApp.titleSmall
                        }
                        Text {
                            objectName: "settingsPassword"
                            text: account.passwordLine // qmllint disable unqualified
                            color: MyThemApp.textColor
                            font: MyThemApp.titleSmall
                        }
                        Text {
                            objectName: "settingsUrl"
                            visible: account.hasServer // qmllint disable unqualified
                            text: account.urlLine // qmllint disable unqualified
                            color: MyThemApp.textColor
                            font: MyThemApp.titleSmall
                        }
                    }
                }
                Item {
                    width: parent.width / 2
                    height: parent.height

                    Column {
                        id: buttons

                        anchors.centerIn: parent
                        spacing: Sizing.h(5)

                        CardButtonWatchMovie {
                            objectName: "refreshButton"
                            width: Sizing.w(30)
                            text: "Refresh all data"
                            autofocus: true
                            onClicked: root._refreshAll() // qmllint disable unqualified
                        }
                        CardButtonWatchMovie {
                            objectName: "addNewUserButton"
                            width: Sizing.w(30)
                            text: "Add New User"
                            onClicked: root._signOut() // qmllint disable unqualified
                        }
                        CardButtonWatchMovie {
                            objectName: "logOutButton"
                            width: Sizing.w(30)
                            text: "LogOut"
                            onClicked: root._signOut() // qmllint disable unqualified
                        }
                    }
                }
            }
            Item {
                width: 1
                height: 10
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter

                Text {
                    text: "CreatedBy:"
                    color: Colors.grey
                    font.family: MyThemApp.fontFamily
                    font.pixelSize: Math.round(Sizing.sp(12))
                }
                // Shown only: the address opens nothing.
                Text {
                    objectName: "makerAddress"
                    text: FixedAddresses.makerUrl
                    color: Colors.link
                    font.family: MyThemApp.fontFamily
                    font.pixelSize: Math.round(Sizing.sp(12))
                }
            }
        }
    }

    // A box of account lines: full width, round corners, lines aligned left.
    component SettingsBox: Rectangle {
        default property alias lines: column.data

        width: parent.width
        height: column.implicitHeight + 40
        radius: 5
        color: Colors.box

        Column {
            id: column

            x: 20
            y: 20
            width: parent.width - 40
        }
    }
}
