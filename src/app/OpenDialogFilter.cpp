/*
 * Builds the open dialog's filter string from fixed pattern lists and turns such a string into
 * Qt's name filters. The string is split at '|' into text/pattern pairs. Each text is cut down to
 * its label, and each pattern list is split at ';' and joined again with blanks.
 */
#include "app/OpenDialogFilter.h"

#include <QString>
#include <vector>

namespace {

const std::wstring geometryPatterns = L"*.nas;*.stl;*.obj;*.zyg;*.xyz";
const std::wstring solutionPatterns = L"*.csv;*.fvw;*.tec;*.case;*.pout;*.bout";
const std::wstring otherPatterns = L"*.cond;*.zek;*.cnc;*.dat;*.zyp";

std::wstring group(const std::wstring& text, const std::wstring& patterns) {
    // For example, ("Any file", "*.*") gives "Any file(*.*)|*.*".
    return text + L"(" + patterns + L")|" + patterns;
}

// Keeps empty parts: "a;;b" gives "a", "", "b", and an empty text gives one empty part.
std::vector<std::wstring> splitAt(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    std::wstring::size_type start = 0;
    for (;;) {
        const std::wstring::size_type end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::wstring::npos)
            return parts;
        start = end + 1;
    }
}

QString label(const std::wstring& text) {
    std::wstring::size_type open = text.rfind(L'(');
    // Unless the text ends in ')' and holds a '(', the whole text becomes the label.
    if (open == std::wstring::npos || text.empty() || text.back() != L')')
        open = text.size();
    return QString::fromStdWString(text.substr(0, open)).trimmed();
}

QStringList patterns(const std::wstring& text) {
    QStringList list;
    for (const std::wstring& pattern : splitAt(text, L';')) {
        const QString trimmed = QString::fromStdWString(pattern).trimmed();
        // Empty parts, such as the one after a trailing ';', are skipped.
        if (!trimmed.isEmpty())
            list << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return list;
}

} // namespace

std::wstring makeOpenDialogFilter(const std::wstring& programName) {
    const std::wstring geometry = group(L"Geometry file", geometryPatterns);
    const std::wstring solution = group(L"Solution file", solutionPatterns);
    const std::wstring any = group(L"Any file", L"*.*");
    // Only this exact name adds the program's own group; any other name gives the four-group
    // filter.
    if (programName == L"Velmora") {
        const std::wstring all = geometryPatterns + L";" + solutionPatterns + L";" + otherPatterns;
        return group(L"All file", all) + L"|" + geometry + L"|" + solution + L"|" +
               group(L"Velmora file", otherPatterns) + L"|" + any;
    }
    const std::wstring all = geometryPatterns + L";" + solutionPatterns;
    return group(L"All file", all) + L"|" + geometry + L"|" + solution + L"|" + any;
}

QStringList toQtNameFilters(const std::wstring& vclFilter) {
    QStringList filters;
    const std::vector<std::wstring> parts = splitAt(vclFilter, L'|');
    // Parts are taken in text/pattern pairs, and a last part without a partner is dropped. For
    // example, "Any file(*.*)|*.*" becomes "Any file(*)".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList list = patterns(parts[i + 1]);
        if (!list.isEmpty())
            filters << label(parts[i]) + QLatin1Char('(') + list.join(QLatin1Char(' ')) +
                           QLatin1Char(')');
    }
    return filters;
}
