/*
 * Builds the message as the kind's name, a colon and the detail, as in "bad class: unknown class
 * CUnit". The kind is kept for callers that branch on it.
 */
#include "project/ArchiveError.h"

ArchiveError::ArchiveError(Kind kind, const std::string& what)
    : std::runtime_error(std::string(KindName(kind)) + ": " + what)
    , m_kind(kind)
{
}

const char* ArchiveError::KindName(Kind kind)
{
    switch (kind) {
    case Kind::EndOfFile: return "unexpected end of file";
    case Kind::ReadOnly: return "write on a stream opened for loading";
    case Kind::WriteOnly: return "read on a stream opened for storing";
    case Kind::BadIndex: return "bad object index";
    case Kind::BadClass: return "bad class";
    case Kind::BadSchema: return "bad schema";
    case Kind::Generic: return "archive error";
    }
    // Reached only for a value outside the enumerators.
    return "archive error";
}
