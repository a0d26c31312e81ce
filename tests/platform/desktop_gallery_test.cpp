/*
 * Checks where the desktop gallery puts pictures and what it reports, using an in-memory file
 * system and a launcher that records commands instead of running them. The pictures folder is read
 * from user-dirs text, with a fallback under the home folder. SaveImage copies a file into an
 * album folder there, and Share does the same and then opens that folder.
 */
#include <gtest/gtest.h>

#include "memory_file_system.h"
#include "platform/services/desktop_gallery.h"
#include "platform/services/process_launcher.h"

using namespace mossle;

TEST(DesktopGallery, FindsThePicturesFolderInUserDirs) {
    struct Case { const char* text; const char* folder; };
    // $HOME is expanded, while a trailing slash and a carriage return are dropped. Commented,
    // relative, command-like or absent entries fall back to Pictures under the home folder.
    for (auto c : {Case{"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
                   Case{"# XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/p/Pictures"},
                   Case{"XDG_PICTURES_DIR=\"/media/photos/\"\r\n", "/media/photos"},
                   Case{"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/p/Pictures"},  // "no folder": the game keeps one
                   Case{"XDG_PICTURES_DIR=relative\nXDG_PICTURES_DIR=\"rel/x\"\n", "/home/p/Pictures"},
                   Case{"XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", "/home/p/Pictures"},
                   Case{"", "/home/p/Pictures"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DesktopGallery::PicturesFolderFrom(c.text, "/home/p"), c.folder);
    }
}

TEST(DesktopGallery, SavesIntoTheAlbumWithoutOverwritingAndSharingOpensTheFolder) {
    test::MemoryFileSystem files;
    RecordingProcessLauncher launcher;
    DesktopGallery gallery(files, launcher, "/home/p/Pictures");
    files.files["/cache/shared img.png"] = "PNG1";

    EXPECT_EQ(gallery.SaveImage("/cache/shared img.png", "Mossle", "Mossle 123"), "/home/p/Pictures/Mossle/Mossle 123.png");
    // New content under the same source path lets the check below tell which save wrote which
    // file.
    files.files["/cache/shared img.png"] = "PNG2";
    EXPECT_EQ(gallery.SaveImage("/cache/shared img.png", "Mossle", "Mossle 123"),
              "/home/p/Pictures/Mossle/Mossle 123 (2).png");
    EXPECT_EQ(files.files["/home/p/Pictures/Mossle/Mossle 123.png"], "PNG1");
    // Slashes in the album and the name turn into underscores, so "../.." becomes the single
    // folder ".._.." inside Pictures. A name already ending in .png gets no second extension.
    EXPECT_EQ(gallery.SaveImage("/cache/shared img.png", "../..", "a/../../b.png"), "/home/p/Pictures/.._../a_.._.._b.png");
    EXPECT_TRUE(launcher.launches.empty());

    EXPECT_EQ(gallery.Share("/cache/shared img.png", "Mossle", "shared img.png", "Mossle"),
              "/home/p/Pictures/Mossle/shared img.png");
    ASSERT_EQ(launcher.launches.size(), 1u);
    // The program and its argument are separate entries, and the argument is the album folder, not
    // the picture.
    EXPECT_EQ(launcher.launches[0], (std::vector<std::string>{"xdg-open", "/home/p/Pictures/Mossle"}));
}

TEST(DesktopGallery, FailuresAreReportedWithTheirReason) {
    test::MemoryFileSystem files;
    RecordingProcessLauncher launcher;
    DesktopGallery gallery(files, launcher, "/home/p/Pictures");
    std::string error;
    // An empty path signals failure, and the reason goes to error.
    EXPECT_EQ(gallery.SaveImage("/cache/missing.png", "Mossle", "x", &error), "");
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    files.files["/cache/a.png"] = "PNG";
    // The source exists this time, so only the write can fail; its reason is passed on unchanged
    // and no folder is opened.
    files.failWrites = true;
    EXPECT_EQ(gallery.Share("/cache/a.png", "Mossle", "a.png", "Mossle", &error), "");
    EXPECT_EQ(error, "disk full");
    EXPECT_TRUE(launcher.launches.empty());
}
