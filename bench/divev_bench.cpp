// divev's model run, per simulated day: the daily arithmetic alone as a plain kernel (raw
// floats, no screen, no statements), the model's own daily step on its state with no
// screen, and the whole headless run on the in-memory console (dialogue, "Please wait",
// the year and day lines every day, the records, the pages, the chart); the day line alone;
// and the memory of the per-year records for 1,000,000 prognosis years.
//
// Runs of at most about 1,000 years: past about 2,000 years the deep layers' stocks become
// subnormal floats, and every implementation slows alike.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "divev.h"
#include "migration_model.h"
#include "runtime.h"
#include "script_host.h"
#include "transcript_lib.h"

namespace {

// ---------------------------------------------------------------------------
// The daily arithmetic of the automorphic soil, written out plainly: floats stored,
// doubles worked, every array a C array. It must give the model's own bits.
struct PlainState {
  float depositDensity = 200;
  float decay = 0.0000633f, litterTransfer = 0.0001f, convection = 0.002f, sorption = 0.01f;
  float release = 0.01f, diffusion = 0.000864f, depthStart = 0, depthFull = 5, mobileLoss = 0;
  float canopy = 0, litter = 0, canopyDeposit = 0, canopyWashoff = 0, soilTotal = 0, outflow = 0;
  float mobile[16] = {}, bound[16] = {}, convective[17] = {}, diffusive[17] = {}, released[16] = {}, total[16] = {};
};

float PlainDepthFactor(float a, float b, float x) {
  if (a >= x) return 0;
  if (x >= b) return 1;
  const double d = static_cast<double>(x) - a;
  const float t = static_cast<float>(d * d);
  const double h = (static_cast<double>(b) - a) * 0.5 - a;
  return static_cast<float>(t / (h * h + t));
}

void PlainDay(PlainState& s, float year, float day) {
  using D = double;
  if (year == 1 && day == 116) {
    s.canopyDeposit = static_cast<float>(D(s.depositDensity) * 0.8);
    s.litter = static_cast<float>(D(s.depositDensity) * 0.2);
  } else {
    s.canopyDeposit = 0;
  }
  s.canopyWashoff = static_cast<float>(D(s.canopy) * 0.01);
  s.soilTotal = 0;
  s.canopy = static_cast<float>(D(s.canopy) + s.canopyDeposit - s.canopyWashoff - D(s.decay) * s.canopy);
  s.convective[1] = static_cast<float>(D(s.litterTransfer) * s.litter);
  s.litter = static_cast<float>(D(s.litter) - s.convective[1] - D(s.decay) * s.litter + s.canopyWashoff);
  s.diffusive[1] = 0;
  for (int k = 2; k <= 15; ++k) s.diffusive[k] = static_cast<float>((D(s.bound[k - 1]) - s.bound[k]) * s.diffusion / 2);
  s.diffusive[16] = static_cast<float>(D(s.bound[15]) * 0.000001);
  for (int k = 2; k <= 16; ++k) {
    const int j = k - 1;
    s.convective[k] = static_cast<float>(D(s.convection) * s.mobile[j]);
    s.released[j] = static_cast<float>(D(s.bound[j]) * (D(s.release) * PlainDepthFactor(s.depthStart, s.depthFull, static_cast<float>(j))));
  }
  s.outflow = static_cast<float>(D(s.outflow) + s.convective[16]);
  for (int j = 1; j <= 15; ++j) {
    s.bound[j] = static_cast<float>(D(s.bound[j]) - D(s.decay) * s.bound[j] + D(s.sorption) * s.mobile[j] - s.released[j] +
                                    s.diffusive[j] - s.diffusive[j + 1]);
    s.mobile[j] = static_cast<float>(D(s.mobile[j]) + s.convective[j] - s.convective[j + 1] - D(s.mobileLoss) * s.mobile[j] +
                                     s.released[j]);
    s.total[j] = static_cast<float>(D(s.bound[j]) + s.mobile[j]);
    s.soilTotal = static_cast<float>(D(s.soilTotal) + s.total[j]);
  }
}

PlainState PlainRun(int modelYears) {
  PlainState s;
  s.mobileLoss = static_cast<float>(double(s.decay) + s.sorption);
  for (float year = 1; year <= modelYears; year = year + 1)
    for (float day = 1; day <= 365; day = day + 1) PlainDay(s, year, day);
  return s;
}

// The model's own daily step on its state, the same days, no screen. (SetUpModelRun and
// DailyStep make no console call, so they need no program running.)
void ModelRun(divev::MigrationState& m, int modelYears) {
  m.soilType = 1;
  m.depositDensity = 200;
  divev::SetUpModelRun(m);
  for (m.yearIndex = 1; m.yearIndex <= modelYears; m.yearIndex = m.yearIndex + 1)
    for (m.dayOfYear = 1; m.dayOfYear <= 365; m.dayOfYear = m.dayOfYear + 1) divev::DailyStep(m);
}

bool SameBits(float a, double b) {
  const float c = static_cast<float>(b);
  return std::memcmp(&a, &c, sizeof a) == 0;
}

double Days(int prognosisYears) { return 365.0 * (prognosisYears + 1); }

void SetPerDay(benchmark::State& state, double days) {
  // Seconds per simulated day (shown with its SI prefix, e.g. "120n").
  state.counters["per_day"] = benchmark::Counter(days, benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void BM_PlainKernel(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0));
  for (auto _ : state) {
    PlainState s = PlainRun(years + 1);
    benchmark::DoNotOptimize(s.soilTotal);
  }
  SetPerDay(state, Days(years));
}
BENCHMARK(BM_PlainKernel)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ModelDailyStep(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0));
  for (auto _ : state) {
    divev::MigrationState m;
    ModelRun(m, years + 1);
    benchmark::DoNotOptimize(&m);
  }
  // The model's step must be the plain kernel's arithmetic, bit for bit.
  divev::MigrationState m;
  ModelRun(m, years + 1);
  PlainState s = PlainRun(years + 1);
  bool same = SameBits(s.litter, m.litterStock) && SameBits(s.soilTotal, m.soilTotal) &&
              SameBits(s.outflow, m.cumulativeOutflow) && SameBits(s.canopy, m.canopyStock);
  for (int k = 1; k <= 15; ++k) same = same && SameBits(s.bound[k], m.boundStock(k)) && SameBits(s.mobile[k], m.mobileStock(k));
  if (!same) state.SkipWithError("the plain kernel and the model's daily step differ");
  SetPerDay(state, Days(years));
}
BENCHMARK(BM_ModelDailyStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The whole program: answers, an Enter at every pause prompt, one at the chart, a key at
// the end prompt.
void BM_WholeRun(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0));
  const int pauses = (years + 9) / 10 + 1;
  const std::string script = "1\n1\n200\n" + std::to_string(years) + "\n" + std::string(pauses + 1, '\n') + "x";
  for (auto _ : state) {
    con::TranscriptResult r = con::RunTranscript("divev", script);
    if (r.exitCode != 0 || r.output.find("waiting for end") == std::string::npos) {
      state.SkipWithError("the run did not reach the end prompt");
      break;
    }
    benchmark::DoNotOptimize(r.output.data());
  }
  SetPerDay(state, Days(years));
}
// The dialogue, the screens and the chart cost about a millisecond a run: per day they
// weigh on 10 years, hardly on 1000.
BENCHMARK(BM_WholeRun)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Runs `routine` as the program on the in-memory console.
void RunAsProgram(const std::function<void()>& routine) {
  std::string out;
  con::ScriptHost host(con::ParseKeyScript(""), out);
  con::Runtime rt;
  con::RunProgram(rt, routine, divev::kParameterList, host);
}

// The day line of the progress display alone, as the day loop prints it (mode 9, the
// number changing every call): what the console's printing costs per simulated day.
void BM_DayLine(benchmark::State& state) {
  RunAsProgram([&] {
    con::SetScreenMode(9);
    double day = 1;
    for (auto _ : state) {
      divev::ShowDayLine(day);
      day = day < 365 ? day + 1 : 1;
    }
  });
}
BENCHMARK(BM_DayLine);

// The per-year records for 1,000,000 prognosis years, filled as the year loop fills them
// (every row written once), and the peak resident memory of the process then.
long MaxRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Resident memory now, in KiB.
long RssKiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_RecordsMemoryMillionYears(benchmark::State& state) {
  long growth = 0;
  for (auto _ : state) {
    RunAsProgram([&] {
      const long before = RssKiB();
      divev::MigrationState m;
      m.modelYears = 1000001;
      divev::YearRecords records(m.modelYears);
      ModelRun(m, 2);
      for (m.yearIndex = 2; m.yearIndex <= m.modelYears; m.yearIndex = m.yearIndex + 1) divev::RecordProfile(m, records);
      benchmark::DoNotOptimize(records.totalOnDate(m.modelYears));
      growth = RssKiB() - before;
    });
  }
  state.counters["peak_rss_MiB"] = static_cast<double>(MaxRssKiB()) / 1024.0;  // of the whole process
  state.counters["growth_MiB"] = static_cast<double>(growth) / 1024.0;
  state.counters["bytes_per_year"] = static_cast<double>(growth) * 1024.0 / 1e6;
}
BENCHMARK(BM_RecordsMemoryMillionYears)->Iterations(1)->Unit(benchmark::kMillisecond);

// Prints, after the table, how much the whole run and the model's step cost per day
// against the plain kernel.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto it = run.counters.find("per_day");
      if (it == run.counters.end()) continue;
      // The median of repetitions when there are any, else the single run.
      std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Iteration && !perDay_.count(name)) perDay_[name] = it->second.value * 1e9;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") perDay_[name] = it->second.value * 1e9;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* years : {"10", "100", "1000"}) {
      const std::string plain = std::string("BM_PlainKernel/") + years;
      if (!perDay_.count(plain)) continue;
      for (const char* other : {"BM_ModelDailyStep/", "BM_WholeRun/"}) {
        const std::string name = other + std::string(years);
        if (perDay_.count(name))
          std::printf("%s / plain kernel, %s years: %.0f ns / %.0f ns per day = %.2f\n", other, years,
                      perDay_[name], perDay_[plain], perDay_[name] / perDay_[plain]);
      }
    }
  }

 private:
  std::map<std::string, double> perDay_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
