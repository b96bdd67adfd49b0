#pragma once

#include "model/mesh/CElementVisitor.h"

#include <algorithm>
#include <cstdint>

// The kinds of element by their type code, which files and element sets use.
enum class ElementType : unsigned {
    point = 0,
    points = 1,
    rod = 2,
    tria = 3,
    quad = 4,
    tetra = 5,
    hexa = 6,
    penta = 7,
    pyram = 8,
    polygon = 9
};

// A mesh element: id, part id, flag byte (1 live, 2 highlighted, 4 shown) and its node ids.
// Fixed-size elements hold their ids inside the record, so element sets keep them by value
// without an allocation each; a point cloud owns a heap array, and a polygon points into
// the pool of the element set that stores it.
class CElement {
public:
    static constexpr std::uint8_t live = 1;
    static constexpr std::uint8_t highlighted = 2;
    static constexpr std::uint8_t shown = 4;
    static constexpr std::uint8_t newFlags = live | shown;

    virtual ~CElement() = default;
    virtual bool isSolid() const { return false; }
    virtual bool isFace() const { return false; }
    virtual bool isLine() const { return false; }
    virtual unsigned nodeCount() const = 0;
    virtual unsigned code() const = 0;
    ElementType type() const { return static_cast<ElementType>(code()); }
    virtual unsigned edgeCount() const = 0;
    // The node ids of edge i; false when the element has no such edge.
    virtual bool getEdge(unsigned i, unsigned& first, unsigned& second) const = 0;
    virtual unsigned nodesPerFace() const = 0;
    // The nodesPerFace node ids of face i; false when the element has no such face.
    virtual bool getFace(unsigned i, unsigned* out) const = 0;
    virtual unsigned faceCount() const = 0;
    virtual void accept(CElementVisitor& visitor) = 0;

    // Copies id, flags and part id, and the node ids when both have storage for as many.
    void copyFrom(const CElement& other);

    std::uint8_t flags = newFlags;
    unsigned* nodes = nullptr;
    unsigned id = 0;
    int partId = 0;

protected:
    CElement() = default;
    explicit CElement(unsigned* ids) : nodes(ids) {}
    CElement(unsigned elementId, unsigned* ids) : nodes(ids), id(elementId) {}
    CElement(unsigned elementId, int part, unsigned* ids)
        : nodes(ids), id(elementId), partId(part) {}
    // The node storage is the object's own: copies take the fields, never the pointer.
    CElement(const CElement& other) : flags(other.flags), id(other.id), partId(other.partId) {}
    CElement& operator=(const CElement& other) {
        flags = other.flags;
        id = other.id;
        partId = other.partId;
        return *this;
    }

    // Edges and faces as tables of node positions.
    bool edgeFromTable(const unsigned (*table)[2], unsigned count, unsigned i, unsigned& first,
                       unsigned& second) const;
    bool faceFromTable(const unsigned* table, unsigned perFace, unsigned count, unsigned i,
                       unsigned* out) const;
};

class CFaceElem : public CElement {
public:
    bool isFace() const override { return true; }

protected:
    using CElement::CElement;
    CFaceElem(const CFaceElem&) = default;
    CFaceElem& operator=(const CFaceElem&) = default;
};

class CSolidElem : public CElement {
public:
    bool isSolid() const override { return true; }

protected:
    using CElement::CElement;
    CSolidElem(const CSolidElem&) = default;
    CSolidElem& operator=(const CSolidElem&) = default;
};

// A fixed-size element whose N node ids live inside the record.
template <class Base, unsigned N> class CInlineElement : public Base {
public:
    unsigned nodeCount() const override { return N; }

protected:
    CInlineElement() : Base(ids) {}
    explicit CInlineElement(unsigned elementId) : Base(elementId, ids) {}
    CInlineElement(unsigned elementId, int part) : Base(elementId, part, ids) {}
    CInlineElement(const CInlineElement& other) : Base(other) {
        this->nodes = ids;
        std::copy_n(other.ids, N, ids);
    }
    CInlineElement& operator=(const CInlineElement& other) {
        Base::operator=(other);
        std::copy_n(other.ids, N, ids);
        return *this;
    }
    template <class... Ids> void assign(unsigned elementId, Ids... nodeIds) {
        static_assert(sizeof...(Ids) == N);
        this->id = elementId;
        const unsigned given[] = {nodeIds...};
        std::copy_n(given, N, ids);
    }

    unsigned ids[N] = {};
};

class CPoint : public CInlineElement<CElement, 1> {
public:
    CPoint() = default;
    CPoint(unsigned elementId, unsigned node) : CInlineElement(elementId) { ids[0] = node; }
    unsigned code() const override { return unsigned(ElementType::point); }
    unsigned edgeCount() const override { return 1; }
    bool getEdge(unsigned, unsigned&, unsigned&) const override { return false; }
    unsigned nodesPerFace() const override { return 0; }
    bool getFace(unsigned, unsigned*) const override { return false; }
    unsigned faceCount() const override { return 0; }
    void accept(CElementVisitor& visitor) override;
};

// A point cloud: owns its array of node ids.
class CPoints : public CElement {
public:
    CPoints() = default;
    explicit CPoints(unsigned elementId) : CElement(elementId, nullptr) {}
    CPoints(const CPoints& other);
    CPoints& operator=(const CPoints& other);
    ~CPoints() override { delete[] nodes; }

    // Replaces the array by n zeros (none for 0).
    void setCount(unsigned n);
    // Ignored outside the array.
    void setNode(unsigned i, unsigned node);

    unsigned nodeCount() const override { return count; }
    unsigned code() const override { return unsigned(ElementType::points); }
    unsigned edgeCount() const override { return 1; }
    bool getEdge(unsigned, unsigned&, unsigned&) const override { return false; }
    unsigned nodesPerFace() const override { return 0; }
    bool getFace(unsigned, unsigned*) const override { return false; }
    unsigned faceCount() const override { return 0; }
    void accept(CElementVisitor& visitor) override;

    unsigned count = 0;
};

class CRod : public CInlineElement<CElement, 2> {
public:
    CRod() = default;
    explicit CRod(unsigned elementId) : CInlineElement(elementId) {}
    CRod(unsigned elementId, unsigned a, unsigned b) : CInlineElement(elementId) {
        set(elementId, a, b);
    }
    CRod(unsigned elementId, int part, unsigned a, unsigned b) : CInlineElement(elementId, part) {
        set(elementId, a, b);
    }
    void set(unsigned elementId, unsigned a, unsigned b) { assign(elementId, a, b); }

    bool isLine() const override { return true; }
    unsigned code() const override { return unsigned(ElementType::rod); }
    unsigned edgeCount() const override { return 1; }
    // Every index names the one edge.
    bool getEdge(unsigned, unsigned& first, unsigned& second) const override;
    unsigned nodesPerFace() const override { return 0; }
    bool getFace(unsigned, unsigned*) const override { return false; }
    unsigned faceCount() const override { return 0; }
    void accept(CElementVisitor& visitor) override;
};

class CTria : public CInlineElement<CFaceElem, 3> {
public:
    CTria() = default;
    CTria(unsigned elementId, unsigned a, unsigned b, unsigned c) : CInlineElement(elementId) {
        set(elementId, a, b, c);
    }
    CTria(unsigned elementId, int part, unsigned a, unsigned b, unsigned c)
        : CInlineElement(elementId, part) {
        set(elementId, a, b, c);
    }
    void set(unsigned elementId, unsigned a, unsigned b, unsigned c) { assign(elementId, a, b, c); }

    unsigned code() const override { return unsigned(ElementType::tria); }
    unsigned edgeCount() const override { return 3; }
    bool getEdge(unsigned i, unsigned& first, unsigned& second) const override;
    unsigned nodesPerFace() const override { return 3; }
    // Every index names the one face.
    bool getFace(unsigned i, unsigned* out) const override;
    unsigned faceCount() const override { return 1; }
    void accept(CElementVisitor& visitor) override;
};

class CQuad : public CInlineElement<CFaceElem, 4> {
public:
    CQuad() = default;
    CQuad(unsigned elementId, unsigned a, unsigned b, unsigned c, unsigned d)
        : CInlineElement(elementId) {
        set(elementId, a, b, c, d);
    }
    CQuad(unsigned elementId, int part, unsigned a, unsigned b, unsigned c, unsigned d)
        : CInlineElement(elementId, part) {
        set(elementId, a, b, c, d);
    }
    void set(unsigned elementId, unsigned a, unsigned b, unsigned c, unsigned d) {
        assign(elementId, a, b, c, d);
    }

    unsigned code() const override { return unsigned(ElementType::quad); }
    unsigned edgeCount() const override { return 4; }
    bool getEdge(unsigned i, unsigned& first, unsigned& second) const override;
    unsigned nodesPerFace() const override { return 4; }
    // Every index names the one face.
    bool getFace(unsigned i, unsigned* out) const override;
    unsigned faceCount() const override { return 1; }
    void accept(CElementVisitor& visitor) override;
};

class CTetra : public CInlineElement<CSolidElem, 4> {
public:
    CTetra() = default;
    CTetra(unsigned elementId, unsigned a, unsigned b, unsigned c, unsigned d)
        : CInlineElement(elementId) {
        assign(elementId, a, b, c, d);
    }

    unsigned code() const override { return unsigned(ElementType::tetra); }
    unsigned edgeCount() const override { return 6; }
    bool getEdge(unsigned i, unsigned& first, unsigned& second) const override;
    unsigned nodesPerFace() const override { return 3; }
    bool getFace(unsigned i, unsigned* out) const override;
    unsigned faceCount() const override { return 4; }
    void accept(CElementVisitor& visitor) override;
};

class CHexa : public CInlineElement<CSolidElem, 8> {
public:
    CHexa() = default;
    CHexa(unsigned elementId, unsigned n0, unsigned n1, unsigned n2, unsigned n3, unsigned n4,
          unsigned n5, unsigned n6, unsigned n7)
        : CInlineElement(elementId) {
        set(elementId, n0, n1, n2, n3, n4, n5, n6, n7);
    }
    void set(unsigned elementId, unsigned n0, unsigned n1, unsigned n2, unsigned n3, unsigned n4,
             unsigned n5, unsigned n6, unsigned n7) {
        assign(elementId, n0, n1, n2, n3, n4, n5, n6, n7);
    }

    unsigned code() const override { return unsigned(ElementType::hexa); }
    unsigned edgeCount() const override { return 12; }
    bool getEdge(unsigned i, unsigned& first, unsigned& second) const override;
    unsigned nodesPerFace() const override { return 4; }
    bool getFace(unsigned i, unsigned* out) const override;
    unsigned faceCount() const override { return 6; }
    void accept(CElementVisitor& visitor) override;
};

// Reports nine edges but lists none, and no faces: edge and face walks pass it over.
class CPenta : public CInlineElement<CSolidElem, 6> {
public:
    CPenta() = default;
    CPenta(unsigned elementId, unsigned n0, unsigned n1, unsigned n2, unsigned n3, unsigned n4,
           unsigned n5)
        : CInlineElement(elementId) {
        assign(elementId, n0, n1, n2, n3, n4, n5);
    }

    unsigned code() const override { return unsigned(ElementType::penta); }
    unsigned edgeCount() const override { return 9; }
    bool getEdge(unsigned, unsigned&, unsigned&) const override { return false; }
    unsigned nodesPerFace() const override { return 0; }
    bool getFace(unsigned, unsigned*) const override { return false; }
    unsigned faceCount() const override { return 0; }
    void accept(CElementVisitor& visitor) override;
};

// Reports eight edges but lists none, and no faces.
class CPyram : public CInlineElement<CSolidElem, 5> {
public:
    CPyram() = default;

    unsigned code() const override { return unsigned(ElementType::pyram); }
    unsigned edgeCount() const override { return 8; }
    bool getEdge(unsigned, unsigned&, unsigned&) const override { return false; }
    unsigned nodesPerFace() const override { return 0; }
    bool getFace(unsigned, unsigned*) const override { return false; }
    unsigned faceCount() const override { return 0; }
    void accept(CElementVisitor& visitor) override;
};

// An open chain of nodes whose ids live in a zone of its element set's pool.
//
// A polyhedron (a closed cell given by its faces) is held as the polygon of the distinct nodes
// that its faces name, in the order they first name them, so that whatever walks an element's
// nodes takes it as it takes any polygon. Its faces follow those nodes in the same zone:
// faceWords ids, for each face its node count and then the positions of its nodes among the
// polygon's nodes (CPolyhedronZone lays them out). Giving it other nodes drops its faces, and
// a set whose zone cannot hold them keeps the nodes alone.
class CPolygon : public CFaceElem {
public:
    CPolygon() = default;
    CPolygon(const CPolygon& other)
        : CFaceElem(other), count(other.count), faceWords(other.faceWords) {
        nodes = other.nodes;
    }
    CPolygon& operator=(const CPolygon& other) {
        CFaceElem::operator=(other);
        count = other.count;
        faceWords = other.faceWords;
        nodes = other.nodes;
        return *this;
    }

    unsigned nodeCount() const override { return count; }
    unsigned code() const override { return unsigned(ElementType::polygon); }
    unsigned edgeCount() const override { return count == 0 ? 0 : count - 1; }
    bool getEdge(unsigned i, unsigned& first, unsigned& second) const override;
    unsigned nodesPerFace() const override { return 0; }
    bool getFace(unsigned, unsigned*) const override { return false; }
    unsigned faceCount() const override { return 1; }
    void accept(CElementVisitor& visitor) override;

    virtual bool setNode(unsigned i, unsigned node);
    virtual void setCount(unsigned n) {
        count = n;
        faceWords = 0;
    }
    // Gives the polygon its zone of n ids.
    virtual void set(unsigned n, unsigned* zone) {
        count = n;
        nodes = zone;
        faceWords = 0;
    }

    bool isPolyhedron() const { return faceWords != 0 && nodes != nullptr; }
    const unsigned* faceData() const { return nodes + count; }

    unsigned count = 0;
    unsigned faceWords = 0;
};
