#pragma once

#include <QString>

// The numbers of the errors that Pendulix reports, with their descriptions: one table for every
// layer, so that a number means one thing wherever it is raised (a launch, a keystroke sequence,
// a file, a setting) and whoever words the report. The numbers and words are the ones users of
// the original program know from its error reports (" Error #53 File not found In Sub Main").
// It lives at the bottom of the tree because the desktop services raise these numbers too.
namespace pendulix {

inline constexpr int kErrorInvalidCall = 5;  // also: a keystroke sequence that cannot be read
inline constexpr int kErrorOverflow = 6;
inline constexpr int kErrorOutOfMemory = 7;
inline constexpr int kErrorSubscript = 9;
inline constexpr int kErrorBadFileName = 52;
inline constexpr int kErrorFileNotFound = 53;
inline constexpr int kErrorDiskFull = 61;
inline constexpr int kErrorPermission = 70;
inline constexpr int kErrorPathFileAccess = 75;
inline constexpr int kErrorPathNotFound = 76;

// The description of an error number ("File not found"); a number without one has the words of
// an error the program defined itself.
QString ErrorDescription(int number);

// The results of opening a document with its registered program, in the numbering of a shell's
// open: a result above kDocumentOpenedAbove is a success, the others say why it failed.
inline constexpr int kDocumentOpenedAbove = 32;
inline constexpr int kDocumentOpened = 42;
inline constexpr int kOpenUnknownError = 0;
inline constexpr int kOpenFileNotFound = 2;
inline constexpr int kOpenPathNotFound = 3;
inline constexpr int kOpenAccessDenied = 5;
inline constexpr int kOpenOutOfMemory = 8;
inline constexpr int kOpenNoAssociation = 31;

}  // namespace pendulix
