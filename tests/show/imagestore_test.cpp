// The image stores read their pictures beside the main thread: whatever the reader has
// done when the show first asks, every picture is there, at its size, as one object.
#include "runtime/program/RuntimeError.h"
#include "show/ImageStore.h"

#include <gtest/gtest.h>

namespace {

struct StoreCase {
    const char* store;
    const char* name;
    QSize size_px;
};

ImageStore storeNamed(const std::string& name)
{
    return name == "Xform" ? ImageStore::Xform() : ImageStore::X2Form();
}

TEST(ImageStore, EveryPictureAtItsSizeAndTheSameObjectOnEachAsk)
{
    for (const StoreCase& c : { StoreCase { "Xform", "Erde2", { 180, 179 } }, { "Xform", "Fin04", { 446, 447 } },
                                { "Xform", "Himm2", { 457, 470 } }, { "Xform", "LOGOSaum1", { 295, 150 } },
                                { "Xform", "sky5", { 530, 332 } }, { "Xform", "Sky9", { 530, 332 } },
                                { "X2Form", "Stars20", { 295, 150 } }, { "X2Form", "stars00a", { 295, 150 } } }) {
        ImageStore store = storeNamed(c.store);
        store.Load();
        const Picture& first = store[c.name];
        EXPECT_EQ(first->size(), c.size_px) << c.store << "/" << c.name;
        EXPECT_EQ(store[c.name], first) << c.store << "/" << c.name;
    }
}

TEST(ImageStore, ANameTheStoreLacksIsRunTimeError9)
{
    ImageStore store = ImageStore::Xform();
    store.Load();
    int number = 0;
    try {
        store["Sky10"];
    } catch (const RuntimeError& error) {
        number = error.number();
    }
    EXPECT_EQ(number, RuntimeError::SubscriptOutOfRange);
}

TEST(ImageStore, AStoreDroppedWhileItsReaderRunsEndsCleanly)
{
    // The program may end during the first frame; the reader must stop with the store.
    // A reader left running ends the test in std::terminate, or, under AddressSanitizer,
    // in a write to a dropped store.
    for (int i = 0; i < 20; ++i) {
        ImageStore store = ImageStore::X2Form();
        store.Load();
    }
}

} // namespace
