#pragma once
// Translation library: looks a German text up in a dictionary and returns its translation. A text without an
// entry comes back unchanged, so German output needs no dictionary at all.
#ifdef __cplusplus
extern "C" {
#endif

#define WENDAL_API __attribute__((visibility("default")))

// section ("KEST Ausgabe", "KEST Eingabe"), file ("Statik_o_Brix", "statik_o_common", ...) and kind ("rtf") name
// the dictionary; section and file are compared without case. Texts are Windows-1252. The result is never null;
// it stays valid until the next call from the same thread (a found translation until LOC_SetDirectory). A found
// translation has at most 511 bytes (longer dictionary entries are cut).
WENDAL_API const char *LOC_Translate(const char *section, const char *file, const char *kind, const char *key);

// The folder that holds the dictionaries of the output language (Windows-1252 path). Null or empty returns to the
// folder named by the environment variable KEST_LOC_DIR; without either nothing is translated. Forgets every
// dictionary read so far.
WENDAL_API void LOC_SetDirectory(const char *folder);

#ifdef __cplusplus
}
#endif
