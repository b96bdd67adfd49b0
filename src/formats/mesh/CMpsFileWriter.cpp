/*
 * Writes one table of element ids for each component met in a walk of the whole tree, each id
 * eight columns wide and ten to a line; writeTree supplies the walk.
 */
#include "formats/mesh/CMpsFileWriter.h"

#include "formats/mesh/WriterText.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "platform/TextCodec.h"

bool CMpsFileWriter::write(CModel* target, const std::wstring& path) {
    return writeTree(target, path);
}

void CMpsFileWriter::visitBranchGroup(CBranchGroup& group) {
    visitChildren(group, *this);
}

void CMpsFileWriter::visitComponent(CComponentEntity& component) {
    const std::vector<unsigned>& ids = *component.elementIds;
    const std::size_t n = ids.size();
    // Rows is n divided by columns, rounded up: 23 ids give 2 + 1 = 3 lines, 20 give 2, and none
    // give 0.
    const std::size_t rows = n / columns + (n % columns != 0 ? 1 : 0);
    text_ = "<table node>\nname            = ";
    text_ += platform::encodeNarrow(component.name);
    text_ += "\nindex           = ";
    writer_text::appendInt(text_, component.id);
    text_ += "\nnumber_of_node  = ";
    writer_text::appendInt(text_, static_cast<std::int64_t>(n));
    text_ += "\ncolum           = ";
    writer_text::appendInt(text_, columns);
    text_ += "\nrow             = ";
    writer_text::appendInt(text_, static_cast<std::int64_t>(rows));
    text_ += "\ndelimiter       = \" \"\n<data>\n";
    output.put(text_);
    for (std::size_t i = 0; i < n; ++i) {
        text_.clear();
        writer_text::appendInt(text_, ids[i], 8);
        text_ += (i + 1) % columns == 0 ? " \n" : " ";
        output.put(text_);
    }
    // When the last line is full, the id loop has already ended it with a newline. With 23 ids the
    // third line is still open, so it is closed here. With no ids the data block is empty.
    output.put(n % columns != 0 ? "\n</data>\n</table node>\n\n" : "</data>\n</table node>\n\n");
}
