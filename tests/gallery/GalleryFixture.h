/*
 * Sets up the state that gallery tests share and helps them spell out the expected settings text
 * byte by byte. SetUp runs the base fixture first, because the language file is written into the
 * program folder, and TearDown resets the globals before handing back to the base. A test
 * typically puts text in with setIni, runs gallery code and compares ini() with joined strings, so
 * key order and line endings count as much as the values.
 */
#pragma once
// A program folder with an empty settings file state and a tiny language file, and the open
// gallery's program-wide state reset around each test.
#include "core/Language.h"
#include "gallery/GalleryState.h"
#include "platform/Clock.h"
#include "support/ProgramFolderFixture.h"

#include <QByteArray>
#include <QList>
#include <QPair>

namespace gallery_testing {

class GalleryTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Text 235 supplies the words that the lifecycle tests expect at the start of a new
        // gallery's title.
        writeBytes(QStringLiteral("kivryx_en.lng"), "[Translations]\r\n052=List\r\n235=New gallery\r\n");
        gLanguageFile = path(QStringLiteral("kivryx_en.lng"));
        clear();
    }
    void TearDown() override {
        clear();
        gLanguageFile.clear();
        // A null date ends the override here for derived fixtures that fix the clock without a
        // TearDown of their own.
        platform::setNowOverride(QDateTime());
        ProgramFolderTest::TearDown();
    }
    // Called before and after a test, since these globals outlive the fixture object.
    static void clear() {
        gCurrentGallery.clear();
        gPicTextFile.clear();
        gGalleryDisplayName.clear();
    }

    QByteArray ini() const { return readBytes(QStringLiteral("Mirovant.ini")); }
    void setIni(const QByteArray& bytes) const { writeBytes(QStringLiteral("Mirovant.ini"), bytes); }
    QByteArray local(const QString& text) const { return text.toLocal8Bit(); }

    // Key lines "key=value\r\n" of a section.
    static QByteArray lines(const QList<QPair<const char*, QByteArray>>& keys) {
        QByteArray out;
        for (const auto& [key, value] : keys)
            out += QByteArray(key) + '=' + value + "\r\n";
        return out;
    }

    // The look settings that a save writes when none are stored: every default, in save order.
    QByteArray defaultLook() const {
        // Icon defaults are full paths inside the test's program folder, so this text can only be
        // built at run time.
        const QByteArray icons = local(path(QStringLiteral("GalleryImages/")));
        // FTP settings have no default and so are absent; a stored FTPServer is saved right after
        // ScrollbarTrack.
        return "ColorBack=16777215\r\nColorText=0\r\nColorHover=15754340\r\nColorLine=12632256\r\n"
               "IconIndex=" +
               icons + "gindex.gif\r\nIconNextActive=" + icons +
               "gnext.gif\r\n"
               "IconNextInactive=" +
               icons + "gnextwhite.gif\r\nIconPrevActive=" + icons +
               "gprev.gif\r\n"
               "IconPrevInactive=" +
               icons + "gprevwhite.gif\r\nIconFirstActive=" + icons +
               "gfirst.gif\r\n"
               "IconFirstInactive=" +
               icons + "gfirstwhite.gif\r\nIconLastActive=" + icons +
               "glast.gif\r\n"
               "IconLastInactive=" +
               icons + "glastwhite.gif\r\nIconStart=" + icons +
               "gstart.gif\r\n"
               "IconPause=" +
               icons +
               "gpause.gif\r\n"
               "ScrollbarArrow=15754340\r\nScrollbar3DLight=13160660\r\nScrollbarHighlight=16777215\r\n"
               "ScrollbarFace=13160660\r\nScrollbarShadow=8421504\r\nScrollbarDarkshadow=4210752\r\n"
               "ScrollbarTrack=14936298\r\n"
               "FontTitle=16pt\r\nFontSubTitle=14pt\r\nFontText=10pt\r\nFontNavText=9pt\r\nFontPicText="
               "7pt\r\n"
               "FontType=verdana\r\n";
    }
};

} // namespace gallery_testing
