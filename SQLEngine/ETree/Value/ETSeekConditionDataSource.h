// ETSeekConditionDataSource: one value an index seek looks for, evaluated again only after the row
// source it depends on has moved.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtKeySegment.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETCacheInvalidationListener.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class SqlData;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ETValueExpr;

// How the last value found compares with the value sought.
enum ETSeekValueStatus : int32_t {
    ET_SEEK_VALUE_EXACT = 0,
    // Outside the column type's values.
    ET_SEEK_VALUE_BELOW = 1,
    ET_SEEK_VALUE_ABOVE = 2,
    // A fraction was cut off, so the column's value is smaller or larger than the one sought.
    ET_SEEK_VALUE_SMALLER = 3,
    ET_SEEK_VALUE_LARGER = 4,
};

// Starts invalidated, so the first update evaluates.
class ETSeekConditionDataSource : public ETCacheInvalidationListener {
public:
    ~ETSeekConditionDataSource() override;

    ETSeekConditionDataSource(const ETSeekConditionDataSource&) = delete;
    ETSeekConditionDataSource& operator=(const ETSeekConditionDataSource&) = delete;

    // Evaluates when invalidated and answers whether it did; reports the status either way.
    virtual bool UpdateData(ETSeekValueStatus& out_status) = 0;

    // The value to seek, valid until the next update; {null, 0} is NULL. A value outside the column
    // type throws "InvalidOperation".
    const DSIExtKeySegment& GetData() const;
    ETValueExpr* GetOperand() const { return m_operand.Get(); }

protected:
    // No operand or type throws "InvalidArgument"; a type whose values live in buffers of someone
    // else's throws "InvalidOperation".
    ETSeekConditionDataSource(Support::SharedPtr<ETValueExpr> operand,
                              const Support::SqlTypeMetadata* valueType, bool isNullAsEmpty);

    // Reads the operand's whole value into the request, without a trailing terminator.
    Support::SqlData& RetrieveOperand();
    // Seeks the value of data; NULL is sought as an empty value under the null-as-empty rule.
    void SetData(Support::SqlData& data);
    void ClearData() { m_current = DSIExtKeySegment{}; }
    void SetStatus(ETSeekValueStatus status) { m_status = status; }
    ETSeekValueStatus GetStatus() const { return m_status; }

    // Drops one trailing NUL code unit of a character value.
    static void TrimNullTerminator(Support::SqlData& data);

private:
    Support::SharedPtr<ETValueExpr> m_operand;
    ETDataRequest m_request;
    ETSeekValueStatus m_status = ET_SEEK_VALUE_EXACT;
    DSIExtKeySegment m_current;
    bool m_isNullAsEmpty;
};

// A value that already has the index column's type.
class ETConversionlessSeekConditionDataSource : public ETSeekConditionDataSource {
public:
    // Null-as-empty applies to character values only.
    ETConversionlessSeekConditionDataSource(Support::SharedPtr<ETValueExpr> operand,
                                            const Support::SqlTypeMetadata* valueType, bool isNullAsEmpty);

    bool UpdateData(ETSeekValueStatus& out_status) override;
};

}  // namespace Orvex::SQLEngine
