#include "app/OpenDialogFilter.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The four groups keep their texts; "All file" lists the geometry and solution patterns, then
// every further extension that the open reads into a model, so that no readable file is hidden.
TEST(OpenDialogFilter, UnderTheProgramsNameOffersFourGroupsAndEveryReadFormatInTheFirst) {
    const std::wstring filter = makeOpenDialogFilter(L"Tolvi");
    const std::wstring all =
        L"*.nas;*.stl;*.obj;*.zyg;*.xyz;*.csv;*.fvw;*.tec;*.case;*.pout;*.bout;"
        L"*.uns;*.fvwe;*.dxf;*.zyp;*.asf;*.cond;*.zek;*.cnc;*.dat";
    EXPECT_EQ(filter, L"All file(" + all + L")|" + all +
                          L"|Geometry file(*.nas;*.stl;*.obj;*.zyg;*.xyz)|*.nas;*.stl;*.obj;"
                          L"*.zyg;*.xyz|Solution file(*.csv;*.fvw;*.tec;*.case;*.pout;*.bout)|"
                          L"*.csv;*.fvw;*.tec;*.case;*.pout;*.bout|Any file(*.*)|*.*");
    const QStringList groups = toQtNameFilters(filter);
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0].toStdString(), "All file(*.nas *.stl *.obj *.zyg *.xyz *.csv *.fvw *.tec "
                                       "*.case *.pout *.bout *.uns *.fvwe *.dxf *.zyp *.asf *.cond "
                                       "*.zek *.cnc *.dat)");
    EXPECT_EQ(groups[1].toStdString(), "Geometry file(*.nas *.stl *.obj *.zyg *.xyz)");
    EXPECT_EQ(groups[2].toStdString(), "Solution file(*.csv *.fvw *.tec *.case *.pout *.bout)");
    // A file without an extension is opened through the last group, which takes every file.
    EXPECT_EQ(groups[3].toStdString(), "Any file(*)");
    // Known extensions that make no model, and those only written, are not offered.
    for (const char* pattern : {"*.marc", "*.mar", "*.mrc", "*.mps"})
        EXPECT_FALSE(groups[0].contains(QLatin1String(pattern))) << pattern;
}

TEST(OpenDialogFilter, UnderVelmoraTheOwnFilesJoinTheFirstGroupAndGetTheirOwn) {
    const QStringList groups = toQtNameFilters(makeOpenDialogFilter(L"Velmora"));
    ASSERT_EQ(groups.size(), 5);
    EXPECT_TRUE(groups[0].endsWith(
        QLatin1String("*.bout *.cond *.zek *.cnc *.dat *.zyp *.uns *.fvwe *.dxf *.asf)")))
        << groups[0].toStdString();
    EXPECT_EQ(groups[3].toStdString(), "Velmora file(*.cond *.zek *.cnc *.dat *.zyp)");
    EXPECT_EQ(groups[4].toStdString(), "Any file(*)");
}

TEST(OpenDialogFilter, ConversionTable) {
    struct Case {
        const wchar_t* vcl;
        QStringList qt;
    };
    const Case cases[] = {
        {L"STL File (*.stl)|*.stl|Marc File (*.mrc)|*.mrc",
         {QStringLiteral("STL File(*.stl)"), QStringLiteral("Marc File(*.mrc)")}},
        // A label without its own pattern list is kept whole.
        {L"Text|*.txt; *.log", {QStringLiteral("Text(*.txt *.log)")}},
        // A group without patterns and a dangling label are dropped.
        {L"Empty||Kept(*.a)|*.a|Dangling", {QStringLiteral("Kept(*.a)")}},
        {L"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toQtNameFilters(c.vcl), c.qt) << QString::fromWCharArray(c.vcl).toStdString();
}

} // namespace
