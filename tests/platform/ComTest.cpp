/*
 * Exercises object creation, the per-thread initialisation count and the reference counting of the
 * shell link object. The tests run their work on fresh threads, because the count belongs to a
 * thread: there it starts at zero whatever earlier tests did. Within a thread the order is
 * initialise, create, release the objects, then uninitialise as often as it was initialised.
 */
#include "platform/Com.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs Work on a new thread, which starts without COM, as a thread of a new program does.
void OnNewThread(const std::function<void()>& work)
{
    // Joining at once keeps whatever the work captured by reference alive while it runs. A failed
    // ASSERT inside the work leaves just that lambda, not the test.
    std::thread(work).join();
}

constexpr CLSID OtherClass = {0x00021400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID OtherInterface = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct CreateCase {
    const char* name;
    int initialisations;
    CLSID rclsid;
    bool outerObject;
    DWORD context;
    IID riid;
    HRESULT result;
};

// The cases also fix which check comes first: with no initialisation, even an unknown class
// reports CO_E_NOTINITIALIZED rather than REGDB_E_CLASSNOTREG.
TEST(CoCreateInstance, Results)
{
    const std::vector<CreateCase> cases = {
        {"shell link as IShellLinkA", 1, CLSID_ShellLink, false, CLSCTX_INPROC_SERVER, IID_IShellLinkA, S_OK},
        {"shell link as IPersistFile", 1, CLSID_ShellLink, false, CLSCTX_INPROC_SERVER, IID_IPersistFile, S_OK},
        {"before OleInitialize", 0, CLSID_ShellLink, false, CLSCTX_INPROC_SERVER, IID_IShellLinkA, CO_E_NOTINITIALIZED},
        {"before OleInitialize, another class", 0, OtherClass, false, CLSCTX_INPROC_SERVER, IID_IShellLinkA, CO_E_NOTINITIALIZED},
        {"another class", 1, OtherClass, false, CLSCTX_INPROC_SERVER, IID_IShellLinkA, REGDB_E_CLASSNOTREG},
        {"not in process", 1, CLSID_ShellLink, false, 0x4, IID_IShellLinkA, REGDB_E_CLASSNOTREG},
        {"with an outer object", 1, CLSID_ShellLink, true, CLSCTX_INPROC_SERVER, IID_IShellLinkA, CLASS_E_NOAGGREGATION},
        {"another interface", 1, CLSID_ShellLink, false, CLSCTX_INPROC_SERVER, OtherInterface, E_NOINTERFACE},
    };
    for (const CreateCase& c : cases) {
        OnNewThread([&] {
            for (int i = 0; i < c.initialisations; ++i)
                OleInitialize(nullptr);
            IUnknown* outer = nullptr;
            // The outer object is a real one made on the same thread, so in its case the non-null
            // outer pointer is the one thing that differs from a call that succeeds.
            if (c.outerObject) {
                ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                           reinterpret_cast<void**>(&outer)),
                          S_OK);
            }
            // Starts out non-null on purpose: a failing call has to set it to null itself, which
            // the comparison after the call checks.
            void* object = &outer;
            EXPECT_EQ(CoCreateInstance(c.rclsid, outer, c.context, c.riid, &object), c.result) << c.name;
            EXPECT_EQ(object != nullptr, c.result == S_OK) << c.name;
            if (object) {
                // A void pointer may be cast back only to the interface that was asked for, since
                // the interfaces of one object can lie at different addresses. From there the step
                // up to IUnknown is an ordinary conversion.
                IUnknown* created = c.riid == IID_IPersistFile ? static_cast<IUnknown*>(static_cast<IPersistFile*>(object))
                                                               : static_cast<IShellLinkA*>(object);
                created->Release();
            }
            if (outer)
                outer->Release();
            for (int i = 0; i < c.initialisations; ++i)
                OleUninitialize();
        });
    }
}

TEST(CoCreateInstance, NoPlaceForTheObject)
{
    OnNewThread([] {
        OleInitialize(nullptr);
        EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, nullptr), E_POINTER);
        OleUninitialize();
    });
}

// Tells whether this thread can create objects right now. The link is released at once, so
// repeated calls leave nothing behind but their result.
HRESULT CreateOnThisThread()
{
    IShellLinkA* link = nullptr;
    const HRESULT result =
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, reinterpret_cast<void**>(&link));
    if (link)
        link->Release();
    return result;
}

TEST(OleInitialize, CountedPerThread)
{
    // The count runs 0 after the refused call, then 1, 2, 1 and 0. The extra OleUninitialize
    // leaves it at 0 instead of -1, so the next OleInitialize is a first one again and returns
    // S_OK, not S_FALSE.
    OnNewThread([] {
        EXPECT_EQ(OleInitialize(reinterpret_cast<void*>(1)), E_INVALIDARG);
        EXPECT_EQ(CreateOnThisThread(), CO_E_NOTINITIALIZED) << "a refused initialisation counts";
        EXPECT_EQ(OleInitialize(nullptr), S_OK);
        EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
        // Started while this thread's count is 2, so a count shared by the process would let the
        // creation succeed.
        OnNewThread([] { EXPECT_EQ(CreateOnThisThread(), CO_E_NOTINITIALIZED) << "another thread"; });
        OleUninitialize();
        EXPECT_EQ(CreateOnThisThread(), S_OK) << "one initialisation left";
        OleUninitialize();
        EXPECT_EQ(CreateOnThisThread(), CO_E_NOTINITIALIZED) << "both balanced";
        OleUninitialize();
        EXPECT_EQ(OleInitialize(nullptr), S_OK) << "an extra OleUninitialize leaves no debt";
        EXPECT_EQ(CreateOnThisThread(), S_OK);
        OleUninitialize();
    });
}

TEST(ShellLinkObject, ReferencesAndInterfacesOfOneObject)
{
    OnNewThread([] {
        OleInitialize(nullptr);
        IShellLinkA* link = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)),
                  S_OK);
        IPersistFile* file = nullptr;
        ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
        IShellLinkA* again = nullptr;
        ASSERT_EQ(file->QueryInterface(IID_IShellLinkA, reinterpret_cast<void**>(&again)), S_OK);
        EXPECT_EQ(again, link);
        void* none = &again;
        EXPECT_EQ(file->QueryInterface(OtherInterface, &none), E_NOINTERFACE);
        EXPECT_EQ(none, nullptr);
        // Creation and the two successful QueryInterface calls make three references, and the
        // refused one adds none, so AddRef returns 4. The releases go through different interface
        // pointers and still count down together: 3, 2, 1, 0. After the last one none of the
        // pointers may be used.
        EXPECT_EQ(again->AddRef(), 4u);
        EXPECT_EQ(again->Release(), 3u);
        EXPECT_EQ(again->Release(), 2u);
        EXPECT_EQ(link->Release(), 1u);
        EXPECT_EQ(file->Release(), 0u);
        OleUninitialize();
    });
}

} // namespace
