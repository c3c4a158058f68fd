#pragma once
// The laboratory of the digester: ten sample slots used in rotation. A slot is requested
// (automatically every 7200 s while LOCK is on, or by the SAMPLE button while it is off),
// taken at the next step (the plant's bias is captured), drawn for 300 s (the sampled
// Kappa is shown meanwhile), then analysed; 7200 s after sampling its result is delivered
// as the laboratory error and the slot is free again.
//
// Two guards keep every sample's result: a hand request is refused while a sample is
// pending or being drawn (otherwise the earlier draw would never finish and no later
// sample could be taken), and advancing passes over slots still drawing or analysing
// (a request waits while all ten are busy).

struct cLabSamples {
    static constexpr int kSlots = 10;
    static constexpr double kDrawTime = 300.0;       // s from sampling to the end of the draw
    static constexpr double kAnalysisTime = 7200.0;  // s from sampling to the result
    static constexpr double kLockInterval = 7200.0;  // s between automatic samples

    bool sampleRequested[kSlots] = {};
    bool sampleDrawing[kSlots] = {};
    bool sampleAnalysing[kSlots] = {};
    double sampleTime[kSlots] = {};    // simulated time of sampling, 0 while not taken
    double sampleError[kSlots] = {};   // the bias captured
    int sampleSlot = -1;               // current slot, -1 before the first sample
    bool lockOn = true;                // automatic sampling

    // Every slot free, no current slot, automatic sampling on.
    void Clear();

    // A slot whose sample is being drawn or analysed holds a result still to come.
    bool Busy(int slot) const { return sampleDrawing[slot] || sampleAnalysing[slot]; }

    // Moves to the next slot (in rotation) that is not busy and requests it.
    // False, changing nothing, when all ten are busy.
    bool RequestNext();

    // Why the SAMPLE button would be refused now (the text the prompt line shows), or null
    // when it would be taken: LOCK on, a sample pending or being drawn, or all ten busy.
    const char* HandRequestRefusal() const;

    // The SAMPLE button: only with LOCK off and no sample pending or being drawn.
    bool RequestByHand();

    // One step at simulated time t: automatic request, taking, drawing, results.
    // kappaBias is what a sample captures, Kappa what the draw shows in Kappa_samp;
    // a delivered result is written to Error.
    void Run(double t, double kappaBias, double Kappa, double& Kappa_samp, double& Error);
};
