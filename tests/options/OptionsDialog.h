// The options dialog opened with /C on the fake platform, with what its tests click and
// read of it and of the settings file.
#pragma once

#include "options/Einst.h"
#include "runtime/controls/CheckBox.h"
#include "runtime/controls/CommandButton.h"
#include "runtime/files/SettingsStore.h"
#include "support/SettingsFolder.h"
#include "support/ShowHarness.h"

#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

struct OptionsDialog : ShowHarness {
    // Stores the option as the user's file holds it, then opens the dialog with /C.
    void open(std::optional<QString> stored)
    {
        if (stored)
            program.settings().SaveSetting("Tavorin", "ScreenSaver", "Video", *stored);
        start("/C");
        ASSERT_TRUE(forms.einst);
    }

    // Writes the user's file as it stands, byte for byte, then opens the dialog with /C.
    void openOn(const QByteArray& file)
    {
        writeSettingsFile(SettingsStore::filePath("Tavorin"), file);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        start("/C");
        ASSERT_TRUE(forms.einst);
    }

    // What the file holds now; nullopt when there is no key.
    std::optional<QString> stored() const
    {
        const QSettings file(SettingsStore::filePath("Tavorin"), QSettings::IniFormat);
        const QVariant value = file.value("ScreenSaver/Video");
        return value.isValid() ? std::optional(value.toString()) : std::nullopt;
    }

    Einst& dialog() { return *forms.einst; }
    CheckBox& Check1() { return *dialog().findChild<CheckBox*>("Check1"); }
    CommandButton& OKBUT() { return *dialog().findChild<CommandButton*>("OKBUT"); }
    CommandButton& CancelBut() { return *dialog().findChild<CommandButton*>("CancelBut"); }
    void click(QWidget& control) { QTest::mouseClick(&control, Qt::LeftButton); }
    bool ended() const { return program.ended() && scheduler.quitRequested(); }
};
