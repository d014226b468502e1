#pragma once

namespace pwk {

class CMMOMTDynamic;
class CMMOMTStatic;
class CRtfReportWriter;
class OutputProgress;

// The section of each system of a model.
void WriteSystemSections(CRtfReportWriter& writer, const CMMOMTStatic& model);
void WriteSystemSections(CRtfReportWriter& writer, const CMMOMTDynamic& model);

// The lists and the descriptions of a model's objects.
void WriteReport(CRtfReportWriter& writer, const CMMOMTStatic& model, OutputProgress& progress);
void WriteReport(CRtfReportWriter& writer, const CMMOMTDynamic& model, OutputProgress& progress);

} // namespace pwk
