#pragma once

#include "formats/results/CEnsightModelCreator.h"
#include "model/mesh/CElement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One part as read, before anything of it goes into the model: a part that the file does not
// hold whole is dropped entirely.
struct CEnsightModelCreator::PartData {
    struct Block {
        std::string word; // the element type (or "block" for a structured part), lower-cased
        // Fixed-size elements use the prototype; polygons (nsided) have one node count per
        // element in counts, polyhedra (nfaced) one face count per element there and one node
        // count per face in faceSizes.
        std::unique_ptr<CElement> prototype;
        bool drawn = true;
        bool polyhedra = false;
        std::uint32_t count = 0; // the elements the file holds
        std::vector<std::uint32_t> counts;
        std::vector<std::uint32_t> faceSizes;
        std::vector<std::uint32_t> nodes; // part-local node numbers from 1
        // Structured cells: 1 for a cell that is made, 0 for a blanked one; empty when all are.
        std::vector<char> kept;
        std::uint32_t keptCount = 0;

        std::uint32_t made() const { return kept.empty() ? count : keptCount; }
        // The element id of every cell, 0 for a blanked one, the made ones numbered from first.
        std::vector<unsigned> cellIds(unsigned first) const {
            std::vector<unsigned> ids(kept.size(), 0);
            for (std::size_t i = 0; i < kept.size(); ++i)
                ids[i] = kept[i] != 0 ? first++ : 0;
            return ids;
        }
    };

    std::uint32_t number = 0;
    std::wstring description;
    std::uint32_t nodeCount = 0;
    std::vector<float> coordinates; // all x, then all y, then all z
    std::vector<Block> blocks;
    // A structured part that is read over: neither nodes nor elements are made of it, and the
    // values of variable files for it are read over too.
    bool readOver = false;
    std::string structuredKind; // the "block ..." record, lower-cased
    std::uint32_t firstDimension = 0;
};
