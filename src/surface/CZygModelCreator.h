#pragma once

#include "formats/mesh/CFileModelCreator.h"
#include "foundation/CTextFileReader.h"
#include "foundation/ColorRef.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class CAutoFloatValueSet;
class CBranchGroup;
class CComponentEntity;
class CElementSet;
class CEntityGroup;
class CEntityNode;
class CModel;
class CNode;
class CNodeSet;
class COctTree;
class CSectionReader;
class CStringList;
struct CZygRaster;

// How the pixels of one Zygo map are placed: the window (mm) outside which pixels are
// dropped, the x shift, the factor from height to node z, the colour of the map's component,
// and an optional entity whose node set receives a copy of every measured pixel, kept or not.
struct CZygMapPlacement {
    static constexpr float unbounded = std::numeric_limits<float>::max();

    float xMin = -unbounded;
    float xMax = unbounded;
    float yMin = -unbounded;
    float yMax = unbounded;
    float xOffset = 0.0f;
    float zScale = 5000.0f;
    COLORREF color = 0xFFFFFF;
    CEntityNode* copyTarget = nullptr;
};

// The sets of a model that a map is read into.
struct CZygMapTarget {
    CEntityGroup* componentGroup = nullptr;
    CAutoFloatValueSet* heights = nullptr;
    CElementSet* elements = nullptr;
    CNodeSet* nodes = nullptr;
};

// The creator of interferometer surface maps: one Zygo XYZ map ("zyg", "xyz") as a model of
// its own, or a project ("zyp") that joins a left, a centre and a right map into one model
// with inspection points in the overlaps. The model factory keeps one instance for its whole
// life: the parameters of the last project stay here for the smoothing and fitting
// operations of the application object. The pointers into the last model made are valid only
// while that model lives; they are cleared at every load, and an operation on a model first
// checks (by its serial) that it is the model they point into.
class CZygModelCreator : public CFileModelCreator {
public:
    CZygModelCreator();
    explicit CZygModelCreator(const std::wstring& path);
    ~CZygModelCreator() override;

    // By the lower-cased extension of the stored path; null for any other.
    std::unique_ptr<CModel> create() override;
    // Reads the map of the stored path (not `path`) into the model, which needs a value set
    // "z" of its own kind; nothing goes into `added`.
    bool appendTo(const std::wstring& path, CModel* model,
                  std::vector<CComponentEntity*>* added) override;

    // Single maps, and maps added to a model.
    std::unique_ptr<CModel> readSingleMap(const std::wstring& path);
    // A new model named after the map's file, holding the map; null when it cannot be read.
    std::unique_ptr<CModel> createMapModel(const std::wstring& path,
                                           const CZygMapPlacement& placement,
                                           std::unique_ptr<CComponentEntity> component);
    // The component, now owned by the model, or null when nothing was read.
    CComponentEntity* appendMap(const std::wstring& path, CModel* model,
                                const CZygMapPlacement& placement,
                                std::unique_ptr<CComponentEntity> component);
    // Reads one Zygo XYZ file into the sets; the component joins the component group and
    // lists the quadrilaterals. Null, with nothing added, when the file cannot be opened, its
    // header holds no camera resolution or a negative one, or none of its pixels lies at a
    // finite place.
    CComponentEntity* readZygoXyz(const std::wstring& path, const CZygMapTarget& target,
                                  const CZygMapPlacement& placement,
                                  std::unique_ptr<CComponentEntity> component);

    // Projects: the common parameters stay in the creator, the maps and their inspection
    // points make one model. Null when the file cannot be read, when its common section or a
    // required key is missing or a key is no finite number (each said in a line), or when no
    // map could be read.
    std::unique_ptr<CModel> readProject();
    // One data section ("<left>", "<right>", "<center>") of a project: reads its map into the
    // model (made here for the first map read). dataPath and color receive the entry's file
    // and colour. The component added, or null when the entry or its map was not read; a map
    // that cannot be read ends in a line that names its file and, where known, why.
    CComponentEntity* readDataEntries(CStringList& section, std::unique_ptr<CModel>& model,
                                      const std::string& tag, bool cut, CEntityNode* copyTarget,
                                      std::wstring& dataPath, COLORREF& color,
                                      std::unique_ptr<CComponentEntity> component);

    // The inspection points of one overlap: a grid of inspectionPitch over the lens where the
    // centre disc and the disc shifted by offset meet, each point the mean z of the measured
    // nodes of the data group within inspectionSize around it. A group named `name` holding
    // the points, one point-cloud element and the component; null, with a line, when the
    // data hold no node or the grid is not sound.
    std::unique_ptr<CBranchGroup>
    createInspectionPoints(CBranchGroup& dataGroup, double offset, const std::wstring& name,
                           COLORREF colour, std::unique_ptr<CComponentEntity> component);
    // The mean z of the nodes; false for none.
    static bool averageZ(const std::vector<CNode*>& found, double& mean);
    // Moves each side map of the last project by the least-squares plane that brings its
    // inspection values onto the centre map's, and reports the correlation before and after.
    // Only on the model that project made: any other model (or none) is left alone.
    void fitSides(const CModel* current);
    void fitToCenter(CElementSet* centerElements, CNodeSet* centerNodes, CElementSet* sideElements,
                     CNodeSet* sideNodes, CComponentEntity* sideMap);
    // Smooths the model's heights across both seams of the last project, slice by slice.
    // False, with a line, when no map has given a pixel pitch or the region needs more than
    // maxSlices slices of it.
    static constexpr double maxSlices = 1e6;
    bool smoothSeams(CModel& model);

    // Parameters of the last project (mm), and the pixel pitch of the last map read.
    double leftSeamX = 0.0;
    double rightSeamX = 0.0;
    double magnificationZ = 5000.0;
    double centerX = 0.0;
    double centerY = 0.0;
    double yDirection = 1.0;
    double diameter = 0.0;
    double edgeNotUsed = 0.0;
    float resolution = 0.0f;
    double inspectionPitch = 0.0;
    double inspectionSize = 0.0;
    double smoothingWidth = 100.0;
    double smoothingSigma = 1000.0;
    double sizeX = 0.0;
    double sizeY = 0.0;
    double leftOffset = 0.0;
    double rightOffset = 0.0;

    // Into the last model made (serial madeModel); see the class comment.
    std::uint64_t madeModel = 0;
    CBranchGroup* inspectGroup = nullptr;
    CBranchGroup* rootGroup = nullptr;
    CComponentEntity* leftMap = nullptr;
    CComponentEntity* centerMap = nullptr;
    CComponentEntity* rightMap = nullptr;
    CComponentEntity* leftInspection = nullptr;
    CComponentEntity* centerLeftInspection = nullptr;
    CComponentEntity* centerRightInspection = nullptr;
    CComponentEntity* rightInspection = nullptr;

private:
    void forgetModel();
    bool readCommon(CStringList& section, bool& cut);
    bool readOffsets(CSectionReader& sections);
    std::unique_ptr<CModel> readMaps(CSectionReader& sections, bool cut);
    CComponentEntity* addInspection(CBranchGroup& data, double offset, const std::wstring& name,
                                    COLORREF colour);
    bool inspectionGridIsSound(double offset) const;
    unsigned placeInspectionPoints(COctTree& data, double offset, CNodeSet& points) const;
    void fitSide(CComponentEntity* center, CComponentEntity* side, CComponentEntity* sideMap);
    void moveSideMap(const CComponentEntity& sideMap, double a, double b, double c);
    CZygMapPlacement singleMapPlacement() const;
    CZygMapPlacement entryPlacement(const std::string& tag, const double* offset, bool cut);
    bool readXyzHeader(CZygRaster& raster);
    bool readXyzData(const CZygMapTarget& target, const CZygMapPlacement& placement,
                     CZygRaster& raster);

    CTextFileReader reader;
    // Why the last map read failed, where the reader knows: said by the project's entries.
    std::wstring mapFailure;
};
