#include "app/OpenDialogFilter.h"

#include "factory/CModelFactory.h"
#include "factory/FormatTable.h"
#include "formats/mesh/CFileModelCreator.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace {

const std::wstring geometryPatterns = L"*.nas;*.stl;*.obj;*.zyg;*.xyz";
const std::wstring solutionPatterns = L"*.csv;*.fvw;*.tec;*.case;*.pout;*.bout";
const std::wstring otherPatterns = L"*.cond;*.zek;*.cnc;*.dat;*.zyp";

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

// The patterns of the given list, then one for every further extension that the open reads
// into a model, in the format table's order. A row whose creator comes back null is known but
// makes no model; the empty extension is reached through "Any file".
std::wstring withEveryReadFormat(const std::wstring& listed) {
    std::wstring all = listed;
    CModelFactory probe;
    for (const FormatRow& row : formatTable()) {
        if (row.makeCreator == nullptr || row.makeCreator(probe, L"") == nullptr)
            continue;
        for (const std::wstring& extension : row.extensions) {
            const std::wstring pattern = L"*." + extension;
            const std::vector<std::wstring> have = splitAt(all, L';');
            if (!extension.empty() && std::find(have.begin(), have.end(), pattern) == have.end())
                all += L";" + pattern;
        }
    }
    return all;
}

std::wstring group(const std::wstring& text, const std::wstring& patterns) {
    return text + L"(" + patterns + L")|" + patterns;
}

QString label(const std::wstring& text) {
    std::wstring::size_type open = text.rfind(L'(');
    if (open == std::wstring::npos || text.empty() || text.back() != L')')
        open = text.size();
    return QString::fromStdWString(text.substr(0, open)).trimmed();
}

QStringList patterns(const std::wstring& text) {
    QStringList list;
    for (const std::wstring& pattern : splitAt(text, L';')) {
        const QString trimmed = QString::fromStdWString(pattern).trimmed();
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
    if (programName == L"Velmora") {
        const std::wstring all =
            withEveryReadFormat(geometryPatterns + L";" + solutionPatterns + L";" + otherPatterns);
        return group(L"All file", all) + L"|" + geometry + L"|" + solution + L"|" +
               group(L"Velmora file", otherPatterns) + L"|" + any;
    }
    const std::wstring all = withEveryReadFormat(geometryPatterns + L";" + solutionPatterns);
    return group(L"All file", all) + L"|" + geometry + L"|" + solution + L"|" + any;
}

QStringList toQtNameFilters(const std::wstring& vclFilter) {
    QStringList filters;
    const std::vector<std::wstring> parts = splitAt(vclFilter, L'|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList list = patterns(parts[i + 1]);
        if (!list.isEmpty())
            filters << label(parts[i]) + QLatin1Char('(') + list.join(QLatin1Char(' ')) +
                           QLatin1Char(')');
    }
    return filters;
}
