/*
 * Sizes the step table to 10 samples by 16 valve-level columns, fills it from the named file, and
 * returns how many numbers were read.
 */
#include "control/DynamicMatrix.h"

#include "control/StepResponseModel.h"

int ReadDynamicMatrix(cMatrix& mStepData, const char* fileName)
{
    mStepData.Create(kDynamicMatrixSamples, kDynamicMatrixValves * kDynamicMatrixLevels);
    const int read = ReadResponseNumbers(fileName, mStepData, kDynamicMatrixSamples, kDynamicMatrixValves,
                                         kDynamicMatrixLevels);
    // A negative result from the reader is returned as 0, so callers never see a negative count.
    return read < 0 ? 0 : read;
}
