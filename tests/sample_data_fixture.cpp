#include "tests/sample_data_fixture.h"
#include <gtest/gtest.h>
#include "archive/archive.h"
#include "platform/window.h"

void InstallSampleData(const SampleDataSet* set)
{
    static const char* const Key = "TestKey";
    SampleDataSet whole;
    if (!set) {
        BuildSampleDataSet(whole);
        set = &whole;
    }
    ASSERT_EQ(WriteSampleData(*set, ".", Key), 0);
    RegisterArchiveLayer();
    if (IsKitInitialized()) StartArchiveLayer();
    SetArchiveKeyString(Key);
    SetArchiveExtension("qzd");
}
