#include "DriverSupport/Resources/DSDialogTemplates.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "DriverSupport/Resources/DSStringTable.h"

namespace Orvex::DriverSupport {
namespace {

// A control id given twice would leave the second control unreachable.
TEST(DSDialogTemplates, EveryTemplateIsFoundAndAddressesEachControlOnce) {
    for (int id : {131, 132, 9110, 9109, 1093, 1092, 129, 1091, 142, 1031}) {
        SCOPED_TRACE(id);
        const Platform::DialogTemplate* found = DSDialogTemplates::Find(id);
        ASSERT_NE(nullptr, found);
        EXPECT_EQ(id, found->id);
        std::set<int> ids;
        for (size_t i = 0; i < found->controlCount; ++i) {
            const int control = found->controls[i].id;
            EXPECT_TRUE(control == Platform::IDC_STATIC || ids.insert(control).second) << control;
        }
        EXPECT_EQ(1u, ids.count(Platform::IDOK));
    }
    for (int id : {101, 1, 1094, 1095, 0}) {
        EXPECT_EQ(nullptr, DSDialogTemplates::Find(id)) << id;
    }
}

TEST(DSStringTable, IdsAreSortedSoEveryEntryIsFound) {
    for (int id : {103, 108, 109, 111, 112, 126, 127, 128, 130, 138, 139, 9114, 9115, 9124, 9127}) {
        EXPECT_NE(nullptr, DSStringTable::Find(id).data()) << id;
    }
}

}  // namespace
}  // namespace Orvex::DriverSupport
