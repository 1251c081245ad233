#pragma once
// A system library that only a few commands need (the cipher, ZIP archives, Excel workbooks), loaded
// when one of them first runs instead of when the program starts: every library the program is
// linked with is mapped and relocated before its first window can show. The library is named by its
// versioned file name (its soname), so that the one the program was built against is the one loaded.
//
// A library's functions are gathered in one struct made on first use:
//     struct TZipFunctions
//     {
//         TLateLibrary Library{QORV_LIBZIP_SONAME};
//         QORV_LATE_FUNCTION(zip_open);
//     };
// and called through it (Zip().zip_open(...)). Only the function's type is taken from the library's
// header: nothing links to the library itself.
//
// The program's own modules (built as libraries of their own for the same reason) are found with
// ProgramModule.
#include <QLibrary>

namespace qorv {

class TLateLibrary
{
public:
    // FileName: a soname, or a path (ProgramModule).
    explicit TLateLibrary(const QString &FileName);
    TLateLibrary(const TLateLibrary &) = delete;
    TLateLibrary &operator=(const TLateLibrary &) = delete;

    // The function Name of the library, loading it first. Throws qorv::Exception naming the library
    // (and the function) when either cannot be found: the command that needs it fails with that text.
    template <typename TFunction>
    TFunction Function(const char *Name)
    {
        return reinterpret_cast<TFunction>(Symbol(Name));
    }

    // Where the program's module FileName is: beside the program, or in the program's module folder
    // (lib/qorv/modules beside bin/); for a program of the build tree (a test), also where the build puts
    // the modules. Empty when it is in none of them.
    static QString ProgramModule(const QString &FileName);

private:
    QFunctionPointer Symbol(const char *Name);

    QLibrary FLibrary;
};

} // namespace qorv

// A member of a library's struct of functions: the function Name, found in the struct's Library.
#define QORV_LATE_FUNCTION(Name) const decltype(&::Name) Name = Library.Function<decltype(&::Name)>(#Name)
