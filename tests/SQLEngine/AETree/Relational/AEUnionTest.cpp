// A union's result columns: derived from both rows, refused whole when a later column pair has no common
// type, and copied by a clone into columns of its own.
#include <initializer_list>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/IColumn.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;

AutoPtr<AERelationalExpr> UnionTestRow(std::initializer_list<SharedPtr<AEValueExpr>> values) {
    AutoPtr<AEValueList> list(new AEValueList());
    for (const SharedPtr<AEValueExpr>& value : values) {
        list->AddNode(value);
    }
    return AutoPtr<AERelationalExpr>(new AETableConstructor(std::move(list)));
}

// The first two columns are built before the third fails: ASan reports them if they leak.
TEST(AEUnion, LaterColumnWithoutCommonTypeRefusesTheWholeUnion) {
    EXPECT_THROW(AEUnion(UnionTestRow({Testing::IntLiteral(u"1"), Testing::TextLiteral(u"a"),
                                       Testing::IntLiteral(u"2")}),
                         UnionTestRow({Testing::IntLiteral(u"3"), Testing::TextLiteral(u"b"),
                                       Testing::DateLiteral(u"2020-01-02")}),
                         true),
                 SESqlErrorException);
}

// One column lives inside the union, several in a block of their own: both are copied.
TEST(AEUnion, CloneHasItsOwnColumnsThatOutliveTheOriginal) {
    struct Expected {
        int16_t sqlType;
        Support::orvex_wstring name;
        uint32_t length;
    };
    for (uint16_t width : {1, 2}) {
        SCOPED_TRACE(width);
        AutoPtr<AERelationalExpr> left =
            width == 1 ? UnionTestRow({Testing::IntLiteral(u"1")})
                       : UnionTestRow({Testing::IntLiteral(u"1"), Testing::TextLiteral(u"abc")});
        AutoPtr<AERelationalExpr> right =
            width == 1 ? UnionTestRow({Testing::DecimalLiteral(u"2.5")})
                       : UnionTestRow({Testing::DecimalLiteral(u"2.5"), Testing::TextLiteral(u"de")});
        AutoPtr<AEUnion> original(new AEUnion(std::move(left), std::move(right), true));
        AutoPtr<AEUnion> copy(original->Clone());
        ASSERT_EQ(copy->GetColumnCount(), width);
        std::vector<Expected> expected(width);
        for (uint16_t i = 0; i < width; ++i) {
            DSI::IColumn* column = original->GetColumn(i);
            EXPECT_NE(copy->GetColumn(i), column);
            expected[i] = {column->GetMetadata()->GetSqlType(), Support::orvex_wstring(),
                           column->GetColumnMetadata()->m_length};
            column->GetName(expected[i].name);
        }
        original.reset();
        for (uint16_t i = 0; i < width; ++i) {
            SCOPED_TRACE(i);
            DSI::IColumn* column = copy->GetColumn(i);
            Support::orvex_wstring name;
            column->GetName(name);
            EXPECT_EQ(column->GetMetadata()->GetSqlType(), expected[i].sqlType);
            EXPECT_EQ(name, expected[i].name);
            EXPECT_EQ(column->GetColumnMetadata()->m_length, expected[i].length);
        }
        EXPECT_THROW(copy->GetColumn(width), SEInvalidArgumentException);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
