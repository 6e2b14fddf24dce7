// What the host application provides and the library reads.
//
// Host and library are separate modules built on these same declarations.
// Everything here is plain data: the library never frees, replaces or
// allocates anything inside these records, and no C++ exception or ownership
// crosses between the two modules.
#pragma once

#include <cstdint>

// The host's database connection. The host fills ConnectionString (an ODBC
// connection string, UTF-16) and may open the connection itself; if it is not
// open when the library first uses it, the library's data layer opens it and
// leaves it open. Closing it and freeing its handles is the host's business.
struct TADOConnection {
    const char16_t* ConnectionString;  // host-owned, zero-terminated
    void* Environment;                 // SQLHENV once open, else null
    void* Connection;                  // SQLHDBC once open, else null
    std::int32_t Connected;            // non-zero once open
    std::int32_t DataSetCount;         // queries currently bound to it
};

// Skins: a skin is a named set of skin objects; a skin object is a named set
// of colours for the states in which a control can be drawn.
enum TSeSkinState : std::int32_t {
    kSkinStateNormal = 0,
    kSkinStateHot = 1,
    kSkinStatePressed = 2,
    kSkinStateFocused = 3,
    kSkinStateDisabled = 4,
    kSkinStateCount = 5,
};

struct TSeSkinObject {
    const char* Name;                         // e.g. "Button"
    std::uint32_t Face[kSkinStateCount];      // 0x00BBGGRR
    std::uint32_t Border[kSkinStateCount];
    std::uint32_t Text[kSkinStateCount];
};

struct TSeSkin {
    const char* Name;
    std::int32_t ObjectCount;
    const TSeSkinObject* Objects;
};

struct TSeSkinList {
    std::int32_t Count;
    const TSeSkin* Skins;
};

// The host's data module. Only the members marked "read" are used by the
// library; the others hold the host's own components and are never touched.
struct TDMMail {
    TSeSkinList* SkinList;        // read: first component, may be null
    void* SkinStore;              // host's own
    TADOConnection* DBConn;       // read: third component, may be null
    void* HostComponents[3];      // host's own
    std::int32_t CurSkinIndex;    // read: the skin index to apply
};

// The host's context record. The library reads only its third word and hands
// the pointer on, unchanged, to the channel plug-ins.
struct HostContext {
    void* HostWord0;
    void* HostWord1;
    TDMMail* DataModule;          // read
    // the host may keep further data of its own here
};
