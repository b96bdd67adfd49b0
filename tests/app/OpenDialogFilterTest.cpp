#include "app/OpenDialogFilter.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Four groups: "All file" of the geometry and solution patterns, each kind on its own, and any
// file, through which the program's other types (a condition file, say) are opened.
TEST(OpenDialogFilter, UnderTheProgramsNameOffersFourGroupsWithoutOwnFiles) {
    const std::wstring filter = makeOpenDialogFilter(L"Tolvi");
    EXPECT_EQ(filter, L"All file(*.nas;*.stl;*.obj;*.zyg;*.xyz;*.csv;*.fvw;*.tec;*.case;*.pout;"
                      L"*.bout)|*.nas;*.stl;*.obj;*.zyg;*.xyz;*.csv;*.fvw;*.tec;*.case;*.pout;"
                      L"*.bout|Geometry file(*.nas;*.stl;*.obj;*.zyg;*.xyz)|*.nas;*.stl;*.obj;"
                      L"*.zyg;*.xyz|Solution file(*.csv;*.fvw;*.tec;*.case;*.pout;*.bout)|*.csv;"
                      L"*.fvw;*.tec;*.case;*.pout;*.bout|Any file(*.*)|*.*");
    EXPECT_EQ(toQtNameFilters(filter),
              QStringList({QStringLiteral("All file(*.nas *.stl *.obj *.zyg *.xyz *.csv *.fvw "
                                          "*.tec *.case *.pout *.bout)"),
                           QStringLiteral("Geometry file(*.nas *.stl *.obj *.zyg *.xyz)"),
                           QStringLiteral("Solution file(*.csv *.fvw *.tec *.case *.pout *.bout)"),
                           QStringLiteral("Any file(*)")}));
}

TEST(OpenDialogFilter, UnderVelmoraTheOwnFilesJoinTheFirstGroupAndGetTheirOwn) {
    EXPECT_EQ(makeOpenDialogFilter(L"Velmora"),
              L"All file(*.nas;*.stl;*.obj;*.zyg;*.xyz;*.csv;*.fvw;*.tec;*.case;*.pout;*.bout;"
              L"*.cond;*.zek;*.cnc;*.dat;*.zyp)|*.nas;*.stl;*.obj;*.zyg;*.xyz;*.csv;*.fvw;*.tec;"
              L"*.case;*.pout;*.bout;*.cond;*.zek;*.cnc;*.dat;*.zyp|Geometry file(*.nas;*.stl;"
              L"*.obj;*.zyg;*.xyz)|*.nas;*.stl;*.obj;*.zyg;*.xyz|Solution file(*.csv;*.fvw;*.tec;"
              L"*.case;*.pout;*.bout)|*.csv;*.fvw;*.tec;*.case;*.pout;*.bout|Velmora file(*.cond;"
              L"*.zek;*.cnc;*.dat;*.zyp)|*.cond;*.zek;*.cnc;*.dat;*.zyp|Any file(*.*)|*.*");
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
