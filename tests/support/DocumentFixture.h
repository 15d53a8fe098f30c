#pragma once

#include "CaseName.h"
#include "GridFixture.h"
#include "TempDir.h"

#include "platform/Edit.h"
#include "platform/Extended.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using Cells = std::vector<std::vector<std::string>>;

// The lines, each ended by CR LF.
std::string CrLf(const std::vector<std::string>& lines);

// A document file format under test.
struct DocumentFormat {
    void (*load)(const std::string& fileName);
    void (*save)(const std::string& fileName);
    std::string fileName;     // of the test document, in the fixture's folder
    bool carriesFitAndLabels; // the format keeps the fit type and the label divisions
};

// A document made from the defaults and the bytes of the file written from it.
struct WriteCase {
    const char* name;
    std::function<void()> document;
    std::string text;
};

// Bytes read over the prior document, with the document the read leaves.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::string error;              // the message of the conversion error, empty when none
    std::function<void()> expected; // applied to the prior document
};

// Write and read cases show as their names.
using case_name::PrintTo;

// A fresh document in a temporary folder, with the reader and writer of one file format.
class DocumentFixture : public GridFixture {
protected:
    explicit DocumentFixture(DocumentFormat format) : format_(std::move(format)) {}

    // A fresh document made other than the defaults, so that what a read leaves alone shows.
    void SetUpPriorDocument();

    // What every read does first: the grid emptied and the graph types reset.
    static void ClearedByRead();

    // Everything a document read or write touches, as text, so that a difference reads plainly.
    std::string DescribeDocument(bool withRowCount = true) const;

    // Reads Bytes over the document as it stands; returns the message of a conversion error.
    std::string Read(const std::string& bytes);

    // The case's document, made on the fresh one, gives its file and is left as it was.
    void ExpectWrite(const WriteCase& c);

    // The case read over the prior document raises its error and leaves its document.
    void ExpectRead(const ReadCase& c);

    std::string Path() const { return dir_.File(format_.fileName); }

    // A box and its number as a read leaves them: the text, and the number or count converted
    // from it. The scales go in the order Ymax, Ymin, Xmax, Xmin; the grid counts X first.
    static void SetScale(TEdit& box, Extended& number, const std::string& text);
    static void SetScales(const std::string& ymax, const std::string& ymin, const std::string& xmax,
                          const std::string& xmin);
    static void SetGrid(TEdit& box, Integer& count, const std::string& text);
    static void SetGrids(const std::string& x, const std::string& y);

    // The scale boxes alone, as typed, in the same order.
    static void SetScaleTexts(const std::string& ymax, const std::string& ymin, const std::string& xmax,
                              const std::string& xmin);

    static void SetTitles(const std::string& y, const std::string& x, const std::string& main);
    static void SetGraphTypes(Integer type1, Integer type2, Integer type3, Integer type4);

    TempDir dir_;

private:
    DocumentFormat format_;
};
