// Where kest looks for the modules.
#include "host/KestError.h"
#include "host/ModuleLibrary.h"

#include <gtest/gtest.h>

namespace {

using kest::ModuleKind;
using kest::ModuleLibrary;

TEST(ModuleLibrary, FolderIsLibBesideBinUnlessOverridden) {
    // The last two parts of the program path are replaced: /opt/kest/bin/kest gives /opt/kest/lib.
    EXPECT_EQ(ModuleLibrary::Folder(nullptr, "/opt/kest/bin/kest"), "/opt/kest/lib");
    // An empty override counts as unset, just like null.
    EXPECT_EQ(ModuleLibrary::Folder("", "/opt/kest/bin/kest"), "/opt/kest/lib");
    EXPECT_EQ(ModuleLibrary::Folder("/my/modules", "/opt/kest/bin/kest"), "/my/modules");
    EXPECT_EQ(ModuleLibrary::FileName(ModuleKind::Brix), "libBrix.so");
    EXPECT_EQ(ModuleLibrary::FileName(ModuleKind::Quarn), "libquarnDINr.so");
}

TEST(ModuleLibrary, LoadsTheExportsOrSaysWhatIsMissing) {
    const ModuleLibrary quarn(ModuleKind::Quarn, KEST_TEST_MODULE_DIR);
    EXPECT_NE(quarn.Export("QUARN_Calc"), nullptr);
    try {
        quarn.Export("NO_Such_Export");
        // Reached only if Export returns for an unknown name, so a null result fails the test too.
        ADD_FAILURE();
    } catch (const kest::KestError &e) {
        EXPECT_NE(std::string(e.what()).find("does not export NO_Such_Export"), std::string::npos);
    }
    // A missing library already throws in the constructor, before any Export call.
    EXPECT_THROW(ModuleLibrary(ModuleKind::Brix, "/nonexistent"), kest::KestError);
}

} // namespace
