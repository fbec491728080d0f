#pragma once
#include <stdexcept>
#include <string>

// An error met while a stream is stored or loaded. It ends the serialize run; the command
// that opened the stream catches it and reports it.
class ArchiveError : public std::runtime_error {
public:
    enum class Kind {
        EndOfFile,   // a read needs more bytes than the stream has left
        ReadOnly,    // a write on a stream opened for loading
        WriteOnly,   // a read on a stream opened for storing
        BadIndex,    // an object or class index that is unknown, of the wrong kind, or too large
        BadClass,    // a class name that is too long, cut short or not registered; a wrong class
        BadSchema,   // a schema number other than the registered one
        Generic,     // anything else (an oversized length, a failed write)
    };

    ArchiveError(Kind kind, const std::string& what);
    Kind kind() const { return m_kind; }

    static const char* KindName(Kind kind);

private:
    Kind m_kind;
};
