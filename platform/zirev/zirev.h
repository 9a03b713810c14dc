#pragma once
// Document store shared by the host and the calculation modules: a tree of named elements with ordered, typed
// attributes (int32, double, text, raw bytes), kept on disk as UTF-8 XML.
//
// Conventions of every call:
// - Documents, elements and attributes are named by int32_t handles. Valid handles are positive, 0 means none. A
//   handle is not issued again (for the next two billion handles), so one kept after its element was deleted
//   finds nothing.
// - Texts (names, values, file names) are NUL-terminated Windows-1252 texts, as the modules hold them. File names
//   are converted to UTF-8 for the file system.
// - Reads never fail: a missing element or attribute gives 0, 0.0 or no text, and an output place receives that
//   value (never the value of an earlier call). Reads convert between types: an int reads as a double and as the
//   text "12", a double 2.5 as the int 2 (toward zero) and the text "2.5", a text "2.5" as 2.5 and 2.
// - Calls that report success return 1, or a handle; 0 means failure, and ZIREV_GetLastError tells why. The last
//   error is set by a failing call and left alone by succeeding ones.
// - Calls that copy into caller storage have a bounded form (suffix N) with the storage's capacity in bytes. Text
//   forms write at most capacity - 1 characters and a NUL and return the number of characters written; the raw
//   data forms copy at most capacity bytes and return the number copied. The unbounded forms trust the caller to
//   have sized the storage with the matching Length call; prefer the bounded forms in new code.
// - Functions that return const char * hand out storage of the library that stays valid until the eighth later
//   such call on the same thread.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZIREV_API __attribute__((visibility("default")))

// Error codes of ZIREV_GetLastError.
#define ZIREV_OK 0
#define ZIREV_ERR_HANDLE 1   // unknown or stale handle
#define ZIREV_ERR_ARGUMENT 2 // null pointer, negative count, a name already in use, a limit exceeded
#define ZIREV_ERR_FILE 3     // a file could not be read or written
#define ZIREV_ERR_SYNTAX 4   // malformed or truncated XML; the text names line and column
#define ZIREV_ERR_CONTENT 5  // well-formed XML that is no valid document; the text names line and column
#define ZIREV_ERR_MISSING 6  // the attribute asked for does not exist or holds no raw data

// Attribute types of ZIREV_GetType and ZIREV_GetAttrTypeByHandle.
#define ZIREV_TYPE_NONE 0
#define ZIREV_TYPE_INT 1
#define ZIREV_TYPE_DOUBLE 2
#define ZIREV_TYPE_STRING 3
#define ZIREV_TYPE_BINDATA 4

// Length of a fingerprint text, without its NUL.
#define ZIREV_FINGERPRINT_LENGTH 16

// Elements may nest this deep below the root.
#define ZIREV_MAX_DEPTH 1000

// ---- Documents ----

// A new document whose root element is "position", to be saved under the file name given.
ZIREV_API int32_t ZIREV_CreateDoc(const char *fileName);
// Loads a document. Malformed XML, an unknown type suffix, a value that does not match its type, raw data that
// does not decode or a character outside Windows-1252 fail with a text that names the file, line and column.
ZIREV_API int32_t ZIREV_OpenDoc(const char *fileName);
// Saves under the document's file name. The file is replaced at once: a failed save leaves the old file whole.
ZIREV_API int32_t ZIREV_SaveDoc(int32_t doc);
// Saves under another name, which becomes the document's file name.
ZIREV_API int32_t ZIREV_SaveDocAs(int32_t doc, const char *fileName);
// Releases the document; its handles and those of its elements and attributes find nothing afterwards.
ZIREV_API int32_t ZIREV_CloseDoc(int32_t doc);
ZIREV_API int32_t ZIREV_GetRootElement(int32_t doc);
// The document's file name with its absolute folder; null for an unknown document.
ZIREV_API const char *ZIREV_GetCompleteFileName(int32_t doc);
// Return the length of the file name written, 0 for an unknown document.
ZIREV_API int32_t ZIREV_GetCompleteFileNameP(int32_t doc, char *fileName);
ZIREV_API int32_t ZIREV_GetCompleteFileNamePN(int32_t doc, char *fileName, int32_t capacity);
// A text of ZIREV_FINGERPRINT_LENGTH hex digits that changes whenever the saved form of the document would change.
ZIREV_API int32_t ZIREV_GetFingerPrint(int32_t doc, char *fingerprint);
ZIREV_API int32_t ZIREV_GetFingerPrintN(int32_t doc, char *fingerprint, int32_t capacity);
// Writes the element and everything below it as a document of its own (the element becomes the root).
ZIREV_API int32_t ZIREV_DumpElementToXml(int32_t element, const char *fileName);

// ---- Elements ----

ZIREV_API int32_t ZIREV_GetElementNameP(int32_t element, char *name);
ZIREV_API int32_t ZIREV_GetElementNamePN(int32_t element, char *name, int32_t capacity);
ZIREV_API int32_t ZIREV_GetElementNameLength(int32_t element);
ZIREV_API int32_t ZIREV_SetElementName(int32_t element, const char *name);
// Children in document order, whatever their names.
ZIREV_API int32_t ZIREV_GetFirstChild(int32_t element);
ZIREV_API int32_t ZIREV_GetNextChild(int32_t element);
// The first child of that name; the next sibling after element that has that name. Names compare exactly.
ZIREV_API int32_t ZIREV_FindFirstChild(int32_t element, const char *name);
ZIREV_API int32_t ZIREV_FindNextChild(int32_t element, const char *name);
// The element that holds element; 0 for a root element and for an unknown handle.
ZIREV_API int32_t ZIREV_GetParentElement(int32_t element);
// The first child, of any name, whose attribute read as text equals the text.
ZIREV_API int32_t ZIREV_FindFirstChildWithAttr(int32_t element, const char *attrName, const char *text);
// Appends a child after the existing ones; siblings may share names.
ZIREV_API int32_t ZIREV_AddChildElement(int32_t parent, const char *name);
// Removes the element with everything below it.
ZIREV_API int32_t ZIREV_DeleteElement(int32_t element);
// Appends a copy of source, with everything below it, as the last child of target; returns the copy.
ZIREV_API int32_t ZIREV_CloneElementTree(int32_t source, int32_t target);
// An element name that is also an XML name: characters that XML names cannot hold become '_', and a name that
// would start with a digit, '-', '.' or the reserved "zirev." gets a leading '_'. The empty text gives "_".
ZIREV_API const char *ZIREV_MakeValidElementName(const char *text);
ZIREV_API int32_t ZIREV_MakeValidElementNameP(const char *text, char *name);
ZIREV_API int32_t ZIREV_MakeValidElementNamePN(const char *text, char *name, int32_t capacity);
ZIREV_API int32_t ZIREV_MakeValidElementNameLength(const char *text);

// ---- Attributes by name ----

// For tests of what a reader takes from a document: while a recorder is set, every look-up of an attribute by
// name (the getters below, existing or not) calls it with the element and the name. It runs under the library's
// lock and must not call back into the library. Null switches it off.
typedef void (*ZIREV_ReadRecorder)(int32_t element, const char *name, void *context);
ZIREV_API void ZIREV_SetReadRecorder(ZIREV_ReadRecorder recorder, void *context);

ZIREV_API int32_t ZIREV_GetType(int32_t element, const char *name);
ZIREV_API int32_t ZIREV_GetInt(int32_t element, const char *name);
ZIREV_API double ZIREV_GetDouble(int32_t element, const char *name);
// Stores the value (0.0 when missing); returns 1 when the attribute exists.
ZIREV_API int32_t ZIREV_GetDoubleP(int32_t element, const char *name, double *value);
// The value as text; null when the attribute is missing or holds raw data.
ZIREV_API const char *ZIREV_GetString(int32_t element, const char *name);
// Write the text (empty when there is none) and return its length; 0 means no text.
ZIREV_API int32_t ZIREV_GetStringP(int32_t element, const char *name, char *text);
ZIREV_API int32_t ZIREV_GetStringPN(int32_t element, const char *name, char *text, int32_t capacity);
ZIREV_API int32_t ZIREV_GetStringLength(int32_t element, const char *name);
// Byte count of a raw-data attribute; 0 when missing or not raw data.
ZIREV_API int32_t ZIREV_GetBinDataLength(int32_t element, const char *name);
ZIREV_API int32_t ZIREV_GetBinData(int32_t element, const char *name, void *buffer);
ZIREV_API int32_t ZIREV_GetBinDataN(int32_t element, const char *name, void *buffer, int32_t capacity);
// Setters create the attribute at the end of the element's attributes, or replace value and type in place.
ZIREV_API int32_t ZIREV_SetInt(int32_t element, const char *name, int32_t value);
ZIREV_API int32_t ZIREV_SetDouble(int32_t element, const char *name, double value);
ZIREV_API int32_t ZIREV_SetString(int32_t element, const char *name, const char *value);
// Stores count bytes as raw data; the flag is accepted for the callers' sake and has no meaning.
ZIREV_API int32_t ZIREV_SetBinData(int32_t element, const char *name, int32_t count, const void *data, int32_t flag);
ZIREV_API int32_t ZIREV_DeleteAttr(int32_t element, const char *name);
// Reads the named file into a raw-data attribute; the option has no meaning.
ZIREV_API int32_t ZIREV_StoreFileInAttr(int32_t element, const char *name, const char *fileName, int32_t option);
// Writes the bytes of a raw-data attribute into the file the caller names (relative names start in the current
// folder). A missing attribute writes nothing and fails with ZIREV_ERR_MISSING.
ZIREV_API int32_t ZIREV_LoadFileFromAttr(int32_t element, const char *name, const char *fileName);

// ---- Attributes by handle ----
// The handle 0 is accepted everywhere and finds nothing.

ZIREV_API int32_t ZIREV_GetFirstAttrHandle(int32_t element);
ZIREV_API int32_t ZIREV_GetNextAttrHandle(int32_t attr);
ZIREV_API int32_t ZIREV_GetAttrNameByHandleP(int32_t attr, char *name);
ZIREV_API int32_t ZIREV_GetAttrNameByHandlePN(int32_t attr, char *name, int32_t capacity);
ZIREV_API int32_t ZIREV_GetAttrNameByHandleLength(int32_t attr);
ZIREV_API int32_t ZIREV_GetAttrTypeByHandle(int32_t attr);
ZIREV_API int32_t ZIREV_GetIntByHandle(int32_t attr);
ZIREV_API int32_t ZIREV_GetDoubleByHandleP(int32_t attr, double *value);
ZIREV_API int32_t ZIREV_GetStringByHandleP(int32_t attr, char *text);
ZIREV_API int32_t ZIREV_GetStringByHandlePN(int32_t attr, char *text, int32_t capacity);
ZIREV_API int32_t ZIREV_GetStringByHandleLength(int32_t attr);
ZIREV_API int32_t ZIREV_GetBinDataLengthByHandle(int32_t attr);
ZIREV_API int32_t ZIREV_GetBinDataByHandle(int32_t attr, void *buffer);
ZIREV_API int32_t ZIREV_GetBinDataByHandleN(int32_t attr, void *buffer, int32_t capacity);
// Renaming fails when another attribute of the element has the name.
ZIREV_API int32_t ZIREV_SetAttrNameByHandle(int32_t attr, const char *name);
ZIREV_API int32_t ZIREV_SetIntByHandle(int32_t attr, int32_t value);
ZIREV_API int32_t ZIREV_SetDoubleByHandle(int32_t attr, double value);
ZIREV_API int32_t ZIREV_SetStringByHandle(int32_t attr, const char *value);
ZIREV_API int32_t ZIREV_SetBinDataByHandle(int32_t attr, int32_t count, const void *data, int32_t flag);

// ---- Errors ----

ZIREV_API int32_t ZIREV_GetLastError(void);
// The text of the last error (empty when none).
ZIREV_API const char *ZIREV_GetLastErrorString(void);
ZIREV_API int32_t ZIREV_GetLastErrorStringP(char *text);
ZIREV_API int32_t ZIREV_GetLastErrorStringPN(char *text, int32_t capacity);
ZIREV_API int32_t ZIREV_GetLastErrorStringLength(void);
// From now on every error is also printed to stderr; returns 1.
ZIREV_API int32_t ZIREV_OnErrorShowMessage(void);

#ifdef __cplusplus
}
#endif
