#pragma once
// Base of every class whose objects are written into a stream as object records.
class CArchive;

class CObject {
public:
    virtual ~CObject() = default;
    // The class name as written in files ("CAddress", "CUnit", ...).
    virtual const char* ClassName() const = 0;
    virtual void Serialize(CArchive& ar) = 0;
};

// Declares the stream class name of an archivable class.
#define DECLARE_ARCHIVE_CLASS(Name)                                      \
public:                                                                  \
    static constexpr const char* kClassName = #Name;                     \
    const char* ClassName() const override { return kClassName; }
