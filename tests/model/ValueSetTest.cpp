/*
 * Tests float value sets that grow by index in pages, float value sets over a fixed allocated
 * range, the statistics they share, and the collection that owns, names and finds them. Values are
 * compared by bit pattern where the sign of a zero or a NaN pattern matters, since == cannot tell
 * those apart. The statistics tests pin which two patterns count as missing, and that minimum and
 * maximum are widened by each setValue but only recomputed by computeStatistics. The collection
 * tests pin how keepNamesApart renames clashing sets and how a set's domains decide which set a
 * lookup for an entity returns.
 */
#include "AllocationLog.h"
#include "foundation/MessageException.h"
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CStaticFloatValueSet.h"
#include "model/values/CValueSetCollection.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Bit-level copies let the tests tell -0.0 from 0.0 and one NaN pattern from another.
double fromBits(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}
std::uint64_t bitsOf(double value) {
    return std::bit_cast<std::uint64_t>(value);
}
// In the IEEE 754 double layout a NaN has every exponent bit set and a nonzero fraction; the sign
// bit is ignored.
bool isNaNBits(std::uint64_t bits) {
    return (bits & 0x7FF0000000000000ULL) == 0x7FF0000000000000ULL &&
           (bits & 0x000FFFFFFFFFFFFFULL) != 0;
}

// The two patterns differ only in the top bit; the statistics skip exactly these two, while other
// NaN patterns count.
const double positiveMissing = fromBits(0x7FF8000000000000ULL);
const double negativeMissing = fromBits(0xFFF8000000000000ULL);

TEST(CAutoFloatValueSet, NewSetIsEmptyAndReadsZero) {
    CAutoFloatValueSet s(L"p");
    EXPECT_EQ(s.getCount(), 0u);
    EXPECT_EQ(s.getEndIndex(), 0u);
    EXPECT_EQ(s.getFirstIndex(), 0u);
    double out = 9.0;
    // Reads at index 0, just past it and far out all miss and leave out untouched, while valueAt
    // answers 0.0 instead of failing.
    for (unsigned i : {0u, 1u, 20000u}) {
        EXPECT_FALSE(s.getValue(i, out));
        EXPECT_EQ(s.valueAt(i), 0.0);
    }
    EXPECT_EQ(out, 9.0);
    EXPECT_EQ(s.getMin(), 0.0);
    EXPECT_EQ(s.getMax(), 0.0);
    EXPECT_EQ(s.getMean(), 0.0);
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(s.location, CValueSet::perNode);
    EXPECT_EQ(s.getTag(), 0);
}

TEST(CAutoFloatValueSet, UnwrittenIndexesInsideTheRangeCountAsZero) {
    CAutoFloatValueSet s(L"p");
    s.setValue(7, 4.0);
    s.setValue(3, 1.0);
    // The first index is the lowest written and the end is one past the highest, while the count
    // equals the end index, 8, not the five indexes from 3 to 7.
    EXPECT_EQ(s.getFirstIndex(), 3u);
    EXPECT_EQ(s.getEndIndex(), 8u);
    EXPECT_EQ(s.getCount(), 8u);
    double out = 9.0;
    // Index 5 was never written but lies between 3 and 7, so it reads as a stored 0.0.
    EXPECT_TRUE(s.getValue(5, out));
    EXPECT_EQ(out, 0.0);
    EXPECT_FALSE(s.getValue(8, out));
    EXPECT_FALSE(s.getValue(2, out));
    // The statistics cover indexes 3 to 7 only, so nothing below the first index enters the mean.
    s.computeStatistics();
    EXPECT_EQ(s.getMin(), 0.0);
    EXPECT_EQ(s.getMax(), 4.0);
    EXPECT_EQ(s.getMean(), 1.0); // (1 + 0 + 0 + 0 + 4) / 5
}

TEST(CAutoFloatValueSet, RunningExtremesCoverOverwrittenValuesUntilRecomputed) {
    CAutoFloatValueSet s(L"p");
    s.setValue(4, 2.0);
    s.setValue(4, 1.0);
    // setValue only widens the running extremes, so the overwritten 2.0 still reads as the
    // maximum.
    EXPECT_EQ(s.getMax(), 2.0);
    EXPECT_EQ(s.getMin(), 1.0);
    s.computeStatistics();
    // computeStatistics rescans the stored values, where only 1.0 is left.
    EXPECT_EQ(s.getMax(), 1.0);
    EXPECT_EQ(s.getMin(), 1.0);
}

TEST(CAutoFloatValueSet, ClearKeepsFirstIndexAndExtremes) {
    CAutoFloatValueSet s(L"p");
    s.setValue(40000, 5.0);
    s.setValue(10, -1.0);
    EXPECT_EQ(s.valueAt(40000), 5.0);
    // 81920 lies past the end, 40001, and reads 0.0 without an error.
    EXPECT_EQ(s.valueAt(5 * 16384), 0.0);
    s.clear();
    EXPECT_EQ(s.getCount(), 0u);
    // clear empties the values but keeps the first index, and a later write at 20 does not move it
    // since 20 lies above 10.
    EXPECT_EQ(s.getFirstIndex(), 10u);
    s.setValue(20, 3.0);
    EXPECT_EQ(s.getFirstIndex(), 10u);
    // The extremes of the cleared values survive, and 3.0 lies inside [-1, 5], so it does not
    // widen them.
    EXPECT_EQ(s.getMin(), -1.0);
    EXPECT_EQ(s.getMax(), 5.0);
}

// Indexes spread over eight digits answer as a dense set's would (unwritten ones inside the
// range read 0.0, a stored -0.0 stays -0.0), and the storage holds the pages they touch.
TEST(CAutoFloatValueSet, SpreadIndexesAnswerAsBeforeInThePagesTheyTouch) {
    CAutoFloatValueSet s(L"p");
    s.setValue(99'999'999, 1.0);
    s.setValue(10'000'003, 2.0);
    s.setValue(55'555'555, 3.0);
    s.setValue(10'000'004, -0.0);
    EXPECT_EQ(s.getFirstIndex(), 10'000'003u);
    // Count and end are 100,000,000 though only four indexes were written.
    EXPECT_EQ(s.getEndIndex(), 100'000'000u);
    EXPECT_EQ(s.getCount(), 100'000'000u);
    const struct {
        unsigned index;
        bool found;
        double value;
    } reads[] = {{10'000'003, true, 2.0}, {55'555'555, true, 3.0},  {99'999'999, true, 1.0},
                 {20'000'000, true, 0.0}, {10'000'002, false, 9.0}, {100'000'000, false, 9.0}};
    for (const auto& r : reads) {
        double out = 9.0;
        EXPECT_EQ(s.getValue(r.index, out), r.found) << r.index;
        EXPECT_EQ(out, r.value) << r.index;
    }
    // The stored -0.0 must keep its sign bit, which an == with 0.0 would not show.
    EXPECT_EQ(bitsOf(s.valueAt(10'000'004)), bitsOf(-0.0));
    // The four written indexes occupy three pages, not storage for the hundred million indexes of
    // the range.
    EXPECT_EQ(s.pageCount(), 3u);
    s.setValue(55'555'555, 0.0);
    EXPECT_EQ(s.valueAt(55'555'555), 0.0);
    s.clear();
    // clear releases every page, after which any index reads 0.0.
    EXPECT_EQ(s.pageCount(), 0u);
    EXPECT_EQ(s.getCount(), 0u);
    EXPECT_EQ(s.valueAt(99'999'999), 0.0);
}

TEST(CAutoFloatValueSet, CloneIsEmptyWithTheNameAndDefaults) {
    CAutoFloatValueSet s(L"Velocity X");
    s.unit = L"m/s";
    s.location = CValueSet::perElement;
    s.setValue(2, 1.0);
    // clone keeps the dynamic type and the name but none of the values, the unit or the location.
    std::unique_ptr<CValueSet> copy(s.clone());
    ASSERT_NE(dynamic_cast<CAutoFloatValueSet*>(copy.get()), nullptr);
    EXPECT_EQ(copy->name, L"Velocity X");
    EXPECT_EQ(copy->unit, L"");
    EXPECT_EQ(copy->location, CValueSet::perNode);
    EXPECT_EQ(copy->getCount(), 0u);
}

// Expected results are bit patterns so that NaN payloads, signs and the markers compare exactly.
struct StatisticsCase {
    const char* name;
    std::vector<double> values; // at indices 1, 2, ...
    std::uint64_t minBits;
    std::uint64_t maxBits;
    std::uint64_t meanBits;
};

TEST(CFloatValueSet, StatisticsSkipExactlyTheTwoMissingPatterns) {
    const double payloadNaN = fromBits(0x7FF8000000000001ULL);
    const double negativePayloadNaN = fromBits(0xFFF8000000000002ULL);
    const double inf = std::numeric_limits<double>::infinity();
    // With a marker alone both extremes are that marker and the mean is 0; among values the
    // markers are skipped, so the mean is (2 + 4) / 2 = 3. Any other NaN counts and makes the mean
    // NaN; written first it is both minimum and maximum, and written after 1.0 it leaves both at
    // 1.0.
    const StatisticsCase cases[] = {
        {"plain", {1.0, 2.0, 3.0, 6.0}, bitsOf(1.0), bitsOf(6.0), bitsOf(3.0)},
        {"positive marker alone",
         {positiveMissing},
         bitsOf(positiveMissing),
         bitsOf(positiveMissing),
         bitsOf(0.0)},
        {"negative marker alone",
         {negativeMissing},
         bitsOf(negativeMissing),
         bitsOf(negativeMissing),
         bitsOf(0.0)},
        {"markers among values",
         {positiveMissing, 2.0, negativeMissing, 4.0},
         bitsOf(2.0),
         bitsOf(4.0),
         bitsOf(3.0)},
        {"payload NaN counts", {1.0, payloadNaN}, bitsOf(1.0), bitsOf(1.0), bitsOf(payloadNaN)},
        {"negative payload NaN counts",
         {negativePayloadNaN, 1.0},
         bitsOf(negativePayloadNaN),
         bitsOf(negativePayloadNaN),
         bitsOf(negativePayloadNaN)},
        {"infinity counts", {1.0, inf}, bitsOf(1.0), bitsOf(inf), bitsOf(inf)},
    };
    for (const StatisticsCase& c : cases) {
        CAutoFloatValueSet s(L"v");
        for (unsigned i = 0; i < c.values.size(); ++i) {
            // Values start at index 1, so index 0 is never in the range and no unwritten 0.0
            // enters the statistics.
            s.setValue(i + 1, c.values[i]);
        }
        s.computeStatistics();
        EXPECT_EQ(bitsOf(s.getMin()), c.minBits) << c.name;
        EXPECT_EQ(bitsOf(s.getMax()), c.maxBits) << c.name;
        // A NaN sum keeps a payload NaN but not necessarily its sign; compare NaN-ness there.
        if (isNaNBits(c.meanBits)) {
            EXPECT_TRUE(isNaNBits(bitsOf(s.getMean()))) << c.name;
        } else {
            EXPECT_EQ(bitsOf(s.getMean()), c.meanBits) << c.name;
        }
    }
}

TEST(CFloatValueSet, RmsDeviationUsesTheStoredMean) {
    CAutoFloatValueSet s(L"v");
    const double values[] = {1.0, 2.0, 3.0, 6.0};
    for (unsigned i = 0; i < 4; ++i) {
        s.setValue(i + 1, values[i]);
    }
    // Before computeStatistics the mean reads 0, so the deviation is sqrt((1 + 4 + 9 + 36) / 4) =
    // sqrt(50 / 4).
    EXPECT_DOUBLE_EQ(s.getRmsDeviation(), std::sqrt(50.0 / 4)) << "mean 0 before statistics";
    s.computeStatistics();
    // With the mean 3, the deviations -2, -1, 0 and 3 square to 4 + 1 + 0 + 9 = 14.
    EXPECT_DOUBLE_EQ(s.getRmsDeviation(), std::sqrt(14.0 / 4));

    CAutoFloatValueSet missing(L"m");
    missing.setValue(1, negativeMissing);
    missing.setValue(2, positiveMissing);
    missing.computeStatistics();
    // With only markers stored nothing is counted, and mean and deviation both read 0.0 rather
    // than NaN.
    EXPECT_EQ(missing.getMean(), 0.0);
    EXPECT_EQ(missing.getRmsDeviation(), 0.0);
}

TEST(CStaticFloatValueSet, HoldsAFixedRange) {
    CStaticFloatValueSet s(L"z");
    EXPECT_FALSE(s.getValueObject(0));
    // allocate(3, 5) gives a count of 3 from first index 5, so indexes 5 to 7 and an end of 8.
    ASSERT_TRUE(s.allocate(3, 5));
    s.setValue(6, 2.5);
    s.setValue(5, 1.0);
    // Index 8 lies past the range, so this write is dropped and 9.0 never reaches the maximum.
    s.setValue(8, 9.0);
    double out = 0.0;
    EXPECT_TRUE(s.getValue(6, out));
    EXPECT_EQ(out, 2.5);
    EXPECT_TRUE(s.getValue(7, out));
    // In a fixed range an unwritten index reads as a stored 0.0.
    EXPECT_EQ(out, 0.0);
    EXPECT_FALSE(s.getValue(8, out));
    EXPECT_FALSE(s.getValue(4, out));
    EXPECT_EQ(s.getFirstIndex(), 5u);
    EXPECT_EQ(s.getEndIndex(), 8u);
    EXPECT_EQ(s.getMin(), 1.0);
    EXPECT_EQ(s.getMax(), 2.5);
    EXPECT_EQ(s.valueAt(6), 2.5);
    CValue* v = s.getValueObject(6);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->toDouble(), 2.5);
    // toInt truncates 2.5 to 2, and a float value has an empty string form.
    EXPECT_EQ(v->toInt(), 2);
    EXPECT_EQ(v->toString(), "");
    EXPECT_EQ(s.getValueObject(8), nullptr);
}

TEST(CStaticFloatValueSet, ValueAtThrowsOutsideTheRangeAndWithoutValues) {
    CStaticFloatValueSet s(L"z", L"mm", CValueSet::perElement);
    EXPECT_EQ(s.unit, L"mm");
    EXPECT_EQ(s.location, CValueSet::perElement);
    ASSERT_TRUE(s.allocate(3, 5));
    for (unsigned bad : {4u, 8u}) {
        try {
            // 4 lies below the first index and 8 at the end; both throw OutOfIndexException with
            // this message.
            s.valueAt(bad);
            ADD_FAILURE() << bad;
        } catch (const OutOfIndexException& e) {
            EXPECT_EQ(e.message, L"Out of index");
        }
    }
    s.clear();
    // clear keeps the range and its count of 3 but drops the values: reads fail and valueAt throws
    // NullPointerException instead of OutOfIndexException.
    EXPECT_EQ(s.getCount(), 3u);
    double out = 0.0;
    EXPECT_FALSE(s.getValue(5, out));
    try {
        s.valueAt(5);
        ADD_FAILURE();
    } catch (const NullPointerException& e) {
        EXPECT_EQ(e.message, L"Null pointer exception");
    }
}

TEST(CStaticFloatValueSet, CloneHasTheRangeAndZeros) {
    CStaticFloatValueSet s(L"z", L"mm", CValueSet::perElement);
    ASSERT_TRUE(s.allocate(3, 5));
    s.setValue(5, 4.0);
    std::unique_ptr<CValueSet> copy(s.clone());
    // Unlike the growing set's clone, this one keeps the range with every value 0.0, but it too
    // resets unit and location.
    auto* c = dynamic_cast<CStaticFloatValueSet*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, L"z");
    EXPECT_EQ(c->getFirstIndex(), 5u);
    EXPECT_EQ(c->getEndIndex(), 8u);
    EXPECT_EQ(c->valueAt(5), 0.0);
    EXPECT_EQ(c->unit, L"");
    EXPECT_EQ(c->location, CValueSet::perNode);
}

// The values arrive in one step: the running extremes that setValue keeps are not touched, so
// minimum and maximum read 0 until the statistics are computed.
TEST(CStaticFloatValueSet, CopyFromTakesAVectorFromIndexOneInOneStep) {
    CVec<double> vector;
    ASSERT_TRUE(vector.resize(3, 0.0));
    vector.values()[0] = 4.0;
    vector.values()[1] = -2.0;
    vector.values()[2] = 7.0;
    CStaticFloatValueSet s(L"p");
    ASSERT_TRUE(s.allocate(2, 9));
    // copyFrom replaces the range from allocate(2, 9) with one starting at index 1 and returns the
    // three values copied.
    EXPECT_EQ(s.copyFrom(vector), 3u);
    EXPECT_EQ(s.getFirstIndex(), 1u);
    EXPECT_EQ(s.getCount(), 3u);
    EXPECT_EQ(s.getEndIndex(), 4u);
    EXPECT_EQ(s.valueAt(1), 4.0);
    EXPECT_EQ(s.valueAt(3), 7.0);
    EXPECT_EQ(s.getMin(), 0.0);
    EXPECT_EQ(s.getMax(), 0.0);
    s.computeStatistics();
    EXPECT_EQ(s.getMin(), -2.0);
    EXPECT_EQ(s.getMax(), 7.0);
    // The first value set afterwards still seeds the running extremes.
    s.setValue(2, 1.0);
    // The -2 and 7 from the statistics are replaced by 1.0, not widened by it.
    EXPECT_EQ(s.getMin(), 1.0);
    EXPECT_EQ(s.getMax(), 1.0);

    CStaticFloatValueSet empty(L"e");
    EXPECT_EQ(empty.copyFrom(CVec<double>()), 0u);
    EXPECT_EQ(empty.getCount(), 0u);
    // An empty vector still sets the first index to 1, so the end reads 1.
    EXPECT_EQ(empty.getEndIndex(), 1u);
}

TEST(ValueSets, CountsAndIndexesPastTheTableLimitAreRefused) {
    CStaticFloatValueSet fixed(L"z");
    ASSERT_TRUE(fixed.allocate(3, 5));
    // The refused allocation returns false and leaves the count at 3; a read at 5 then fails.
    EXPECT_FALSE(fixed.allocate(idTableLimit + 1, 1));
    EXPECT_EQ(fixed.getCount(), 3u) << "a refused allocation keeps the old range";
    double v = 0.0;
    EXPECT_FALSE(fixed.getValue(5, v));

    CAutoFloatValueSet growing(L"p");
    growing.setValue(2, 1.5);
    // An index of three billion throws MessageException, and the end index and maximum show the
    // set unchanged.
    EXPECT_THROW(growing.setValue(3'000'000'000u, 1.0), MessageException);
    EXPECT_EQ(growing.getEndIndex(), 3u);
    EXPECT_EQ(growing.getMax(), 1.5);
}

TEST(CValueSetCollection, FindsWholeNamesIgnoringCaseAndOwnsItsSets) {
    CValueSetCollection c;
    EXPECT_EQ(c.get(0), nullptr);
    auto* value = new CAutoFloatValueSet(L"Value");
    auto* second = new CAutoFloatValueSet(L"VALUE");
    // The test never deletes these sets; the collection holds them from here on.
    c.add(value);
    c.add(new CAutoFloatValueSet(L"Values"));
    c.add(second);
    EXPECT_EQ(c.count(), 3u);
    // Sets keep the order they were added in, and get returns null past the end.
    EXPECT_EQ(c.get(2), second);
    EXPECT_EQ(c.get(3), nullptr);
    // Lookups ignore letter case and return the first set of the name, so both spellings find
    // value, never second; a trailing space or a shorter prefix finds nothing.
    EXPECT_EQ(c.findByName(L"VALUE"), value);
    EXPECT_EQ(c.findByName(L"value"), value);
    EXPECT_EQ(c.findByName(L"Value "), nullptr);
    EXPECT_EQ(c.findByName(L"Valu"), nullptr);
}

// Each set is listed, found and shown by its name: a set whose name an earlier one holds is
// told apart by where it came from or what it holds, the first of a name keeps it, and a name
// no other set holds stays as it is.
TEST(CValueSetCollection, KeepsTheNamesOfItsSetsApart) {
    constexpr int node = CValueSet::perNode;
    constexpr int element = CValueSet::perElement;
    struct Set {
        const wchar_t* name;
        int location;
    };
    // A later set whose name matches an earlier one's, ignoring case, is given its location, as "
    // (per element)", when no earlier set of the name has that location, with ", 2" added if that
    // made name is held; when one does, it gets " (n)", the lowest n from 2 that is free.
    const struct {
        const char* what;
        std::vector<Set> sets;
        // Sets from this index on came from an import of source: one whose name a set before the
        // index holds gets the source's file name after the last slash, with ", 2" if that is held
        // too; a clash inside the import is told apart as above, and sets before the index keep
        // their names even when they clash.
        unsigned first;
        const wchar_t* source;
        std::vector<std::wstring> names;
    } cases[] = {
        {"one name per node and per element",
         {{L"T", node}, {L"p", node}, {L"T", element}},
         0,
         L"",
         {L"T", L"p", L"T (per element)"}},
        {"per element first", {{L"T", element}, {L"T", node}}, 0, L"", {L"T", L"T (per node)"}},
        {"letter case aside, as sets are found",
         {{L"Pressure", node}, {L"PRESSURE", node}, {L"pressure", node}},
         0,
         L"",
         {L"Pressure", L"PRESSURE (2)", L"pressure (3)"}},
        {"a kind that an earlier set of the name has",
         {{L"T", node}, {L"T", element}, {L"T", element}},
         0,
         L"",
         {L"T", L"T (per element)", L"T (2)"}},
        {"a name made that a set holds already",
         {{L"T", node}, {L"T (per element)", node}, {L"T", element}},
         0,
         L"",
         {L"T", L"T (per element)", L"T (per element, 2)"}},
        {"imported onto a set of the name",
         {{L"Pressure", node}, {L"Flow", node}, {L"Pressure", node}, {L"Heat", node}},
         2,
         L"/data/run 2/more.bout",
         {L"Pressure", L"Flow", L"Pressure (more.bout)", L"Heat"}},
        {"imported twice",
         {{L"Pressure", node}, {L"Pressure (more.bout)", node}, {L"Pressure", node}},
         2,
         L"more.bout",
         {L"Pressure", L"Pressure (more.bout)", L"Pressure (more.bout, 2)"}},
        {"shared within the import only",
         {{L"Flow", node}, {L"Pressure", node}, {L"Pressure", element}},
         1,
         L"more.bout",
         {L"Flow", L"Pressure", L"Pressure (per element)"}},
        {"sets before the import stay as they are",
         {{L"T", node}, {L"T", node}},
         2,
         L"more.bout",
         {L"T", L"T"}},
    };
    for (const auto& c : cases) {
        CValueSetCollection sets;
        for (const Set& s : c.sets) {
            auto* set = new CAutoFloatValueSet(s.name);
            set->location = s.location;
            sets.add(set);
        }
        // A trailing null entry must be passed over by keepNamesApart; names are read from every
        // entry before it.
        sets.add(nullptr);
        sets.keepNamesApart(c.first, c.source);
        std::vector<std::wstring> names;
        for (unsigned i = 0; i + 1 < sets.count(); ++i)
            names.push_back(sets.get(i)->name);
        EXPECT_EQ(names, c.names) << c.what;
    }
}

// A load of 20,000 variables of one name froze for over a minute when each set tried every
// number from 2 again. Each takes the next number of its name, past one a set holds already,
// and the work, counted in the blocks it allocates, grows with the sets.
TEST(CValueSetCollection, KeepsThousandsOfSetsOfOneNameApartInWorkInProportionToThem) {
    constexpr unsigned repeats = 3000;
    CValueSetCollection sets;
    // "p (3)" already holds the number 3 for the name, case aside, so the numbering must skip it.
    for (const wchar_t* name : {L"P", L"p (3)"}) {
        sets.add(new CAutoFloatValueSet(name));
    }
    for (unsigned i = 0; i < repeats; ++i) {
        auto* set = new CAutoFloatValueSet(i % 2 == 0 ? L"p" : L"P");
        // Only the first two added sets are per element: "p" takes "(per element)", and "P",
        // finding that location taken, takes "(2)".
        set->location = i < 2 ? CValueSet::perElement : CValueSet::perNode;
        sets.add(set);
    }
    const std::size_t before = allocation_log::allocations();
    sets.keepNamesApart(0, L"");
    // The bound is under 50 allocations per set, 150,100 for the 3002 sets here.
    EXPECT_LT(allocation_log::allocations() - before, 50u * sets.count());

    std::vector<std::wstring> expected = {L"P", L"p (3)", L"p (per element)", L"P (2)"};
    // From there the sets alternate p and P at even and odd places, numbered 4, 5, ... past the
    // held 3.
    for (unsigned n = 4; expected.size() < sets.count(); ++n) {
        expected.push_back((expected.size() % 2 == 0 ? L"p (" : L"P (") + std::to_wstring(n) +
                           L")");
    }
    for (unsigned i = 0; i < sets.count(); ++i) {
        ASSERT_EQ(sets.get(i)->name, expected[i]) << "set " << i;
    }
}

// A model as a result file with an imported grid leaves it: the root holds the model's node
// and element sets and the value sets; the grid's group owns sets of its own, numbered from 1
// as well; an edge group shares the model's nodes but has elements of its own.
struct TwoNodeSets {
    // The root holds the model's node, element and value sets; a Component group holds the plate,
    // which has no sets, and the grid group with node and element sets of its own; the /EDGE/
    // group has only an element set, so its part takes nodes from the root.
    TwoNodeSets() {
        root.setNodeSet(std::make_unique<CNodeSet>());
        root.setElementSet(std::make_unique<CBasicElementSet>());
        sets = root.setValueSetCollection(std::make_unique<CValueSetCollection>());
        auto* components = root.addChild(std::make_unique<CBranchGroup>(L"Component"));
        plate = components->addChild(std::make_unique<CComponentEntity>(L"plate"));
        grid = components->addChild(std::make_unique<CBranchGroup>(L"grid"));
        grid->setNodeSet(std::make_unique<CNodeSet>());
        grid->setElementSet(std::make_unique<CBasicElementSet>());
        gridPart = grid->addChild(std::make_unique<CComponentEntity>(L"grid"));
        auto* edges = root.addChild(std::make_unique<CBranchGroup>(L"/EDGE/"));
        edges->setElementSet(std::make_unique<CBasicElementSet>());
        edgePart = edges->addChild(std::make_unique<CComponentEntity>(L"edges"));
    }
    // Adds a growing set of the given location to the root's collection, listing domain as the one
    // entity it was read for when one is given.
    CValueSet* add(const wchar_t* name, int location, const CEntityNode* domain) {
        auto* set = new CAutoFloatValueSet(name);
        set->location = location;
        if (domain != nullptr)
            set->domains.push_back(domain);
        sets->add(set);
        return set;
    }

    CBranchGroup root{L"Root"};
    // Pointers into the tree built under root, kept so the tests can name entities and reach the
    // collection.
    CValueSetCollection* sets = nullptr;
    CComponentEntity* plate = nullptr;
    CBranchGroup* grid = nullptr;
    CComponentEntity* gridPart = nullptr;
    CComponentEntity* edgePart = nullptr;
};

TEST(CValueSet, BelongsToTheEntitiesWhoseSetsItWasReadFor) {
    TwoNodeSets model;
    const CValueSet* pressure = model.add(L"P", CValueSet::perNode, nullptr);
    const CValueSet* heat = model.add(L"H", CValueSet::perElement, nullptr);
    const CValueSet* height = model.add(L"z", CValueSet::perNode, model.grid);
    // An entity outside the tree, with no sets and no collection to reach.
    const CComponentEntity homeless(L"none");
    // A set without domains belongs to entities that use the root's node set when it is per node,
    // or its element set when per element; a set read for a group belongs to the entities under
    // that group.
    struct Case {
        const CValueSet* set;
        const CEntityNode* entity;
        bool belongs;
    } cases[] = {
        {pressure, model.plate, true},     // the model's own nodes
        {pressure, &model.root, true},     //
        {pressure, model.gridPart, false}, // the grid's nodes 1, 2, ... are others
        {pressure, model.grid, false},     //
        {pressure, model.edgePart, true},  // the model's nodes, other elements
        {heat, model.edgePart, false},     // per element: the edges' own elements
        {heat, model.plate, true},         //
        {height, model.gridPart, true},    // read for the grid's group
        {height, model.plate, false},      //
        {pressure, &homeless, false},      // no sets, no collection
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.set->belongsTo(*c.entity), c.belongs) << c.set->name << " " << c.entity->name;
}

// Two grids of one name each keep their own values; a name no set of the entity carries still
// finds the first set of that name.
TEST(CValueSetCollection, FindsTheSetOfANameWhoseValuesAreTheEntitys) {
    TwoNodeSets model;
    CValueSet* own = model.add(L"plate", CValueSet::perNode, nullptr);
    CValueSet* grids = model.add(L"PLATE", CValueSet::perNode, model.grid);
    // Case is ignored, and the grid part finds "PLATE", whose values are its own, over the earlier
    // "plate".
    EXPECT_EQ(model.sets->findByName(L"plate", *model.gridPart), grids);
    EXPECT_EQ(model.sets->findByName(L"plate", *model.plate), own);
    // The edge part shares the model's nodes, so the per-node set without domains is its set.
    EXPECT_EQ(model.sets->findByName(L"plate", *model.edgePart), own);
    CValueSet* other = model.add(L"q", CValueSet::perNode, model.grid);
    // No set named q is the plate's, but the only set of that name is still found.
    EXPECT_EQ(model.sets->findByName(L"Q", *model.plate), other);
    EXPECT_EQ(model.sets->findByName(L"r", *model.plate), nullptr);
}

} // namespace
