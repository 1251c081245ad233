#!/usr/bin/env python3
"""Expands the compact device database below into the nine tables under data/devicedb/.

Run once after changing a table here: python3 data/tools/devicedb.py
The expanded files are committed; tests check them against the rules kept here.
Every file: ISO-8859-1, CR LF between lines, no line end after the closing root tag.
"""
import os
import re
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'devicedb')

# ModelID PanelModelID SlideSwitch Brand "Name" Detector NumberAddresses FamilyType HardwareType "ModelName"
MODELS = """
0 0 1 4 "Illegal Model" 0 0 0 0 "ILLEGAL_MODEL"
1 1 0 2 "M01" 1 1 33 255 "Wexo_M01_MODEL"
2 2 0 2 "M02" 1 1 34 255 "Wexo_M02_MODEL"
3 3 0 2 "M03" 1 1 35 255 "Wexo_M03_MODEL"
4 4 0 2 "M04" 1 1 39 255 "Wexo_M04_MODEL"
5 5 0 2 "M05" 1 1 39 1 "Wexo_M05_MODEL"
6 6 0 2 "M06" 1 1 38 255 "Wexo_M06_MODEL"
7 7 0 2 "M07" 1 1 36 255 "Wexo_M07_MODEL"
8 8 0 2 "M08" 1 1 36 1 "Wexo_M08_MODEL"
9 9 0 2 "M09" 0 1 47 0 "Wexo_M09_MODEL"
10 10 0 2 "M10" 0 1 47 1 "Wexo_M10_MODEL"
11 11 0 2 "M11" 0 1 48 0 "Wexo_M11_MODEL"
12 12 0 2 "M12" 0 1 48 5 "Wexo_M12_MODEL"
13 13 0 2 "M13" 0 1 48 1 "Wexo_M13_MODEL"
14 14 0 2 "M14" 0 1 48 2 "Wexo_M14_MODEL"
15 15 0 2 "M15" 0 1 48 4 "Wexo_M15_MODEL"
16 16 0 2 "M16" 0 1 48 6 "Wexo_M16_MODEL"
17 17 0 2 "M17" 0 1 48 7 "Wexo_M17_MODEL"
18 18 0 2 "M18" 0 1 48 3 "Wexo_M18_MODEL"
19 19 0 2 "M19" 0 2 49 0 "Wexo_M19_MODEL"
20 20 0 2 "M20" 0 2 49 5 "Wexo_M20_MODEL"
22 22 0 2 "M22" 0 2 49 1 "Wexo_M22_MODEL"
23 23 0 2 "M23" 0 2 49 2 "Wexo_M23_MODEL"
24 24 0 2 "M24" 0 2 49 4 "Wexo_M24_MODEL"
25 25 0 2 "M25" 0 1 50 0 "Wexo_M25_MODEL"
26 26 0 2 "M26" 0 1 50 1 "Wexo_M26_MODEL"
27 27 0 2 "M27" 0 1 50 2 "Wexo_M27_MODEL"
28 28 0 2 "M28" 0 1 50 3 "Wexo_M28_MODEL"
29 29 0 2 "M29" 0 2 51 0 "Wexo_M29_MODEL"
33 33 0 2 "M33" 0 2 51 4 "Wexo_M33_MODEL"
34 34 0 0 "M34" 0 2 51 5 "Wexo_M34_MODEL"
35 35 0 0 "M35" 0 2 51 6 "Wexo_M35_MODEL"
36 36 0 2 "M36" 0 1 52 0 "Wexo_M36_MODEL"
37 37 0 2 "M37" 0 1 52 1 "Wexo_M37_MODEL"
38 38 0 2 "M38" 0 1 52 2 "Wexo_M38_MODEL"
39 39 0 2 "M39" 0 1 52 3 "Wexo_M39_MODEL"
40 40 0 2 "M40" 0 1 52 4 "Wexo_M40_MODEL"
41 41 0 2 "M41" 0 2 53 0 "Wexo_M41_MODEL"
42 42 0 2 "M42" 0 2 53 1 "Wexo_M42_MODEL"
43 43 0 2 "M43" 0 6 53 2 "Wexo_M43_MODEL"
46 46 0 2 "M46" 0 1 57 0 "Wexo_M46_MODEL"
47 47 0 2 "M47" 0 1 57 1 "Wexo_M47_MODEL"
48 48 0 1 "M48" 1 1 17 1 "Tarn_M48_MODEL"
49 49 0 1 "M49" 1 1 17 5 "Tarn_M49_ALM_MODEL"
49 50 1 1 "M49" 1 1 17 6 "Tarn_M49_ACT_MODEL"
51 51 0 1 "M51" 1 1 16 1 "Tarn_M51_MODEL"
52 52 0 1 "M52" 1 1 18 1 "Tarn_M52_MODEL"
53 53 0 1 "M53" 1 1 18 3 "Tarn_M53_MODEL"
54 54 0 1 "M54" 0 1 20 0 "Tarn_M54_MODEL"
55 55 0 1 "M55" 0 1 20 1 "Tarn_M55_MODEL"
56 56 0 1 "M56" 0 1 20 2 "Tarn_M56_MODEL"
57 57 0 1 "M57" 0 1 20 3 "Tarn_M57_MODEL"
58 58 0 1 "M58" 0 1 20 4 "Tarn_M58_MODEL"
59 59 0 1 "M59" 0 1 21 1 "Tarn_M59_ALM_MODEL"
59 60 1 1 "M59" 0 1 21 2 "Tarn_M59_ALM2_MODEL"
59 61 2 1 "M59" 0 1 21 3 "Tarn_M59_ACT_MODEL"
62 62 0 1 "M62" 0 1 22 1 "Tarn_M62_B_MODEL"
62 63 1 1 "M62" 0 1 22 2 "Tarn_M62_B2_MODEL"
62 64 2 1 "M62" 0 1 22 3 "Tarn_M62_A_MODEL"
65 65 0 1 "M65" 0 2 23 1 "Tarn_M65_ALM_MODEL"
65 66 1 1 "M65" 0 2 23 2 "Tarn_M65_ALM2_MODEL"
65 67 2 1 "M65" 0 2 23 3 "Tarn_M65_ACT_MODEL"
68 68 0 1 "M68" 0 2 23 4 "Tarn_M68_ALM_MODEL"
68 69 1 1 "M68" 0 2 23 5 "Tarn_M68_ACT_MODEL"
70 70 0 1 "M70" 0 1 24 0 "Tarn_M70_MODEL"
71 71 0 1 "M71" 0 1 25 0 "Tarn_M71_MODEL"
80 80 0 2 "M80" 1 1 28 2 "Wexo2_M80_MODEL"
82 82 0 2 "M82" 1 1 30 2 "Wexo2_M82_MODEL"
83 83 0 2 "M83" 1 1 31 2 "Wexo2_M83_MODEL"
84 84 0 2 "M84" 1 1 32 2 "Wexo2_M84_MODEL"
87 87 0 2 "M87" 0 2 58 0 "Wexo_M87_MODEL"
"""

# The Lutre sensor table: the models table less these PanelModelIDs, with these renames.
LUTRE_DROPPED = (1, 3, 43, 71, 80, 82, 83, 84)
LUTRE_RENAMED = {2: ('L02', 'Lutre_L02_MODEL'), 4: ('L04', 'Lutre_L04_MODEL'),
                 6: ('L06', 'Lutre_L06_MODEL'), 7: ('L07', 'Lutre_L07_MODEL')}

# DeviceTypeID|DeviceType|UserDeviceType; 90 to 101 are the placeholders devOutputFutureUse3..14.
DEVICE_TYPES = """
0|devZoneAlarm|Zone Alarm
1|devZoneWaterFlow|Zone Water Flow
2|devZoneSupervisory|Zone Supervisory
3|devZoneMonitor|Zone Monitor
4|devInputSmoke|Smoke
5|devInputSmokeHeat|Smoke Heat
6|devInputSmokeVerified|Smoke Verified
7|devInputHeat|Heat
8|devInputHeatROR|Heat ROR
9|devInputDuctAlarm|Duct Alarm
10|devInputDuctSupervisoryLatching|Duct Supervisory Latching
11|devInputDuctSupervisoryNonLatching|Duct Supervisory Non-Latching
12|devInputPullStation|Pull Station
13|devInputWaterFlow|Water Flow
14|devInputWaterFlowRetard|Water Flow Retard
15|devInputSupervisoryLatching|Supervisory Latching
16|devInputSupervisoryNonLatching|Supervisory Non-Latching
17|devInputMonitor|Monitor
18|devInputRemoteReset|Remote Reset
19|devInputRemoteDrill|Remote Drill
20|devInputRemoteSignalSilence|Remote Signal Silence
21|devInputRemoteACFail|Remote AC Fail
22|devInputAlarm|Alarm
23|dev2WireAlarm|2Wire Alarm
24|dev2WireAlarmVrfy|2Wire Alarm Verify
25|dev2WireAlarmClsA|2Wire Alarm Class A
26|dev2WireAlarmVrfyClsA|2Wire Alarm Verify Class A
27|devInputAlarmClsA|Alarm Class A
28|devInputPullStationClsA|Pull Station Class A
29|devInputHeatClsA|Heat Class A
30|devInputSmokeClsA|Smoke Class A
31|devInputWaterFlowClsA|Water Flow Class A
32|devInputSupervisoryLatchingClsA|Supervisory Latching Class A
33|devInputSupervisoryNonLatchingClsA|Supervisory Non-Latching Class A
34|devInputMonitorClsA|Monitor Class A
35|devInputRemoteACFailClsA|Remote AC Fail Class A
36|devInputNone|None
37|devInputRemoteTestStation|Remote Test Station
38|devOutputRelayNonSilenceable|Relay Non-Silenceable
39|devOutputRelaySilence|Relay Silence
40|devOutputRelaySilenceNC|Relay Silence NC
41|devOutputRelaySilenceNO|Relay Silence NO
42|devOutputRelayNonSilenceNC|Relay Non-Silence NC
43|devOutputRelayNonSilenceNO|Relay Non-Silence NO
44|devSupervisedOutput|Supervised Output
45|devSupervisedOutputClsA|Supervised Output Class A
46|devOutputContinuousNonSilenceableClsA|Continuous Non-Silenceable Class A
47|devOutputContinuousSilenceableClsA|Continuous Silenceable Class A
48|devOutputContinuousNonSilenceable|Continuous Non-Silenceable
49|devOutputContinuousSilenceable|Continuous Silenceable
50|devOutputCorvaneNonSilenceable|Corvane Non-Silenceable
51|devOutputCorvaneAudibleVisibleSilence|Corvane Audible Visible Silence
52|devOutputCorvaneAudibleSilence|Corvane Audible Silence
53|devOutputTemporalNonSilenceable|Temporal Non-Silenceable
54|devOutputTemporalSilenceable|Temporal Silenceable
55|devOutputCoderBasic|Coder Basic
56|devOutputCoderContinuous|Coder Continuous
57|devOutputCoder120SPM|Coder 120 SPM
58|devOutputCoderTemporal|Coder Temporal
59|devOutputCityTie|City Tie
60|devPrinterSupervised|Printer Supervised
61|devPrinterUnsupervised|Printer Unsupervised
62|devPrinterNoneQORV|Printer None QORV
63|devAnnunciatorOFF|Annunciator OFF
64|devAnnunciatorLCDCC|Annunciator LCD CC
65|devAnnunciatorLCDCC1LED24X|Annunciator LCD CC1 LED 24X
66|devAnnunciatorLCDCC2LED24X|Annunciator LCD CC2 LED 24X
67|devAnnunciatorLCD|Annunciator LCD
68|devAnnunciatorLCD1LED24X|Annunciator LCD 1 LED 24X
69|devAnnunciatorLCD2LED24X|Annunciator LCD 2 LED 24X
70|devAnnunciatorLEDCC|Annunciator LED CC
71|devAnnunciatorLEDCC1LED24X|Annunciator LED CC1 LED 24X
72|devAnnunciatorLEDCC2LED24X|Annunciator LED CC2 LED 24X
73|devAnnunciatorGCI|Annunciator GCI
74|devAnnunciatorGCI1LED24X|Annunciator GCI 1 LED 24X
75|devAnnunciatorGCI2LED24X|Annunciator GCI 2 LED 24X
76|devPanelEvent|Panel Event
77|devPanelEventAlarm|Panel Event Alarm
78|devPanelEventMonitor|Panel Event Monitor
79|devPanelEventSupervisory* |Panel Event Supervisory
80|devInputUnlatchOutputs|Unlatch Outputs
81|devOutputContinuousNonSilenceableLatched|Continuous Non-Silenceable (Latched)
82|devOutputSupervisedOutputs|Supervised Output (Latched)
83|devOutputContinuousNonSilenceableClsALatched|Continuous Non-Silenceable Class A (Latched)
84|devOutputSupervisedOutputsClsA|Supervised Output Class A (Latched)
85|devOutputRelayNonSilenceableLatched|Relay Non-Silenceable (Latched)
86|devOutputRelayNonSilenceNOLatched|Relay Non-Silence NO (Latched)
87|devOutputRelayNonSilenceNCLatched|Relay Non-Silence NC (Latched)
88|devOutputM87AutoSyncOutputSilence|Auto Sync Output Silenceable
89|devOutputM87AutoSyncOutputNonSilence|Auto Sync Output Non-Silenceable
102|devInputHeatSmokeAlarm|Heat + Smoke Alarm
103|devInputHeatSupvSmokeLatching|Heat+Supv Smoke Latching
104|devInputHeatSupvSmokeNonLatching|Heat+Supv Smoke Non-Latching
105|devInputCOAlarm|CO Alarm
106|devInputCOSupervisoryLatching|CO Supv Latching
107|devInputCOSupervisoryNonLatching|CO Supv Non Latching
108|devInputCOMonitorLatching|CO Monitor Latching
109|devInputCOMonitorNonLatching|CO Monitor Non Latching
110|devInputSmokeHeatCOAlarm|Smoke/Heat + CO Alarm
111|devInputSmokeHeatCOMonitorLatching|Smoke/Heat + CO Monitor Latching
112|devInputSmokeHeatCOMonitorNonLatching|Smoke/Heat + CO Monitor Non Latching
113|devInputSmokeHeatCOSupvLatching|Smoke/Heat + CO Supv Latching
114|devInputSmokeHeatCOSupvNonLatching|Smoke/Heat + CO Supv Non Latching
115|devInputSmokeCOAlarm|Smoke Alarm + CO Alarm
116|devInputSmokeCOMonitorLatching|Smoke Alarm + CO Monitor Latching
117|devInputSmokeCOMonitorNonLatching|Smoke Alarm + CO Monitor Non Latching
118|devInputSmokeCOSupvLatching|Smoke Alarm + CO Supv Latching
119|devInputSmokeCOSupvNonLatching|Smoke Alarm + CO Supv Non Latching
120|devInputHeatFixedSupvLatching|Heat_Fixed + CO Supv Latching
121|devInputHeatFixedSupvNonLatching|Heat_Fixed + CO Supv Non Latching
122|devInputHeatRORSupvLatching|Heat_ROR + CO Supv Latching
123|devInputHeatRORSupvNonLatching|Heat_ROR + CO Supv Non Latching
124|devInputHeatFixedAlarm|Heat_Fixed + CO Alarm
125|devInputHeatRORAlarm|Heat_ROR + CO Alarm
126|devInputHeatFixedMonitorLatching|Heat_Fixed + CO Monitor Latching
127|devInputHeatFixedMonitorNonLatching|Heat_Fixed + CO Monitor Non Latching
128|devInputHeatRORMonitorLatching|Heat_ROR + CO Monitor Latching
129|devInputHeatRORMonitorNonLatching|Heat_ROR + CO Monitor Non Latching
130|devInputWaterFlow_NoDelay|WaterFlow_NoDelay
131|devInputWaterFlow_NoDelayClassA|WaterFlow_NoDelay_ClsA
132|devInputSmokeSupvLatch_COAlarm|Smoke Supv Latching + CO Alarm
133|devInputSmokeSupvLatch_COSupvLatch|Smoke Supv Latching + CO Supv Latching
134|devInputSmokeSupvLatch_COSupvNonLatch|Smoke Supv Latching + CO Supv Non Latching
135|devInputSmokeSupvLatch_COMonitorLatch|Smoke Supv Latching + CO Monitor Latching
136|devInputSmokeSupvLatch_COMonitorNonLatch|Smoke Supv Latching + CO Monitor Non Latching
137|devInputSmokeSupvNonLatch_COAlarm|Smoke Supv Non Latching + CO Alarm
138|devInputSmokeSupvNonLatch_COSupvLatch|Smoke Supv Non Latching + CO Supv Latching
139|devInputSmokeSupvNonLatch_COSupvNonLatch|Smoke Supv Non Latching + CO Supv Non Latching
140|devInputSmokeSupvNonLatch_COMonitorLatch|Smoke Supv Non Latching + CO Monitor Latching
141|devInputSmokeSupvNonLatch_COMonitorNonLatch|Smoke Supv Non Latching + CO Monitor Non Latching
142|devInputSmokeVerified_COAlarm|Smoke Verified + CO Alarm
143|devInputSmokeVerified_COSupvLatch|Smoke Verified + CO Supv Latching
144|devInputSmokeVerified_COSupvNonLatch|Smoke Verified + CO Supv Non Latching
145|devInputSmokeVerified_COMonitorLatch|Smoke Verified + CO Monitor Latching
146|devInputSmokeVerified_COMonitorNonLatch|Smoke Verified + CO Monitor Non Latching
147|MAX_DEVICE_TYPES|MAX_DEVICE_TYPES
255|devInvalidDevice|Invalid Device
"""

# One list per line: "list L: model p: types; model q: types", a type marked * has Market 1
# (every other row Market 3); "(match key K)" after a group sets MatchKeyID of its rows.
DEVTYPE_LISTS = """
list 1: model 1: 4, 6, 15, 16*
list 2: model 2: 5, 6, 15, 16*, 102, 103, 104*
list 3: model 3: 4, 6
list 4: model 4: 4, 6, 15, 16*
list 5: model 5: 9, 10, 11*
list 6: model 6: 8
list 7: model 7: 7
list 8: model 8: 17
list 9: model 9: 40, 41, 42, 43, 86, 87
list 10: model 10: 40, 41, 42, 43, 86, 87
list 11: model 11: 4, 7, 12, 13, 15, 16*, 17, 18, 19, 20, 21, 22, 80
list 12: model 12: 9, 10, 11*
list 13: model 13: 17, 80
list 14: model 14: 12
list 15: model 15: 12
list 16: model 16: 12
list 17: model 17: 12
list 18: model 18: 12
list 19: model 19: 4, 7, 12, 13, 15, 16*, 17, 18, 19, 20, 21, 22, 80
list 20: model 20: 4, 7, 12, 13, 15, 16*, 17, 18, 19, 20, 21, 22, 80
list 22: model 22: 13 (match key 1022)
list 23: model 23: 12 (match key 1023)
list 24: model 24: 12 (match key 1024)
list 25: model 25: 44, 48, 49, 81, 82
list 26: model 26: 44, 48, 49, 81, 82
list 27: model 27: 44, 48, 49, 50, 51, 81, 82
list 28: model 28: 44, 48, 49, 50, 51, 81, 82
list 29: model 29: 44, 48, 49, 81, 82
list 33: model 33: 44, 48, 49, 81, 82
list 36: model 36: 38, 39, 85
list 37: model 37: 38, 39, 85
list 38: model 38: 38, 39, 85
list 39: model 39: 38, 39, 85
list 40: model 40: 38, 39, 85
list 41: model 41: 4, 7, 12, 13, 15, 16*, 17, 18, 19, 20, 21, 22 (match key 1041); 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33*, 34, 35, 38, 39, 44, 45, 46, 47, 48, 49, 80, 81, 82, 83, 84, 85 (match key 2041)
list 42: model 42: 4, 7, 12, 13, 15, 16*, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33*, 34, 35, 44, 45, 46, 47, 48, 49, 80, 81, 82, 83, 84 (match key 1042)
list 46: model 46: 17
list 47: model 47: 17
list 48: model 48: 4, 6, 15, 16
list 49: model 49: 9; model 50: 10, 11*
list 51: model 51: 5, 6, 15, 16
list 52: model 52: 7, 8
list 53: model 53: 17
list 54: model 54: 4, 7, 9, 10, 11*, 12, 13, 15, 16*, 17, 18, 19, 20, 21, 22, 80
list 55: model 55: 12
list 56: model 56: 12
list 57: model 57: 12
list 58: model 58: 12
list 59: model 59: 4, 7, 9, 12, 13, 22; model 61: 10, 11*, 15, 16*, 17, 18, 19, 20, 21, 80
list 62: model 62: 23, 24; model 64: 25, 26
list 65: model 65: 4, 7, 9, 12, 13, 22 (match key 1065); model 67: 10, 11*, 15, 16*, 17, 18, 19, 20, 21, 80 (match key 1065)
list 68: model 68: 13 (match key 1068)
list 70: model 70: 44, 48, 49, 50, 51, 52, 59, 81, 82
list 71: model 71: 38, 39, 85
list 1022: model 22: 15, 16*
list 1023: model 23: 22
list 1024: model 24: 22
list 1041: model 41: 4, 7, 12, 13, 15, 16*, 17, 18, 19, 20, 21, 22, 36
list 1042: model 42: 36
list 1065: model 65: 4, 7, 9, 12, 13, 22; model 67: 10, 11*, 15, 16*, 17, 18, 19, 20, 21, 80
list 1068: model 69: 15, 16*
list 2041: model 41: 36
list 4301: model 43: 17
list 4302: model 43: 12
list 4303: model 43: 44
list 4304: model 43: 36
list 80: model 80: 105, 106, 107, 108, 109
list 82: model 82: 110, 111, 112, 113, 114, 142, 143, 144, 145, 146
list 83: model 83: 115, 116, 117, 118, 119, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146
list 84: model 84: 120, 121, 122, 123, 124, 125, 126, 127, 128, 129
list 87: model 87: 88, 89
"""

# ModelID/Address: DevTypeListID, DependentAddress, DefaultDeviceTypeID
MODEL_ADDRESS = """
1/1: 1, 0, 4
2/1: 2, 0, 5
3/1: 3, 0, 4
4/1: 4, 0, 4
5/1: 5, 0, 9
6/1: 6, 0, 8
7/1: 7, 0, 7
8/1: 8, 0, 17
9/1: 9, 0, 43
10/1: 10, 0, 43
11/1: 11, 0, 22
12/1: 12, 0, 9
13/1: 13, 0, 17
14/1: 14, 0, 12
15/1: 15, 0, 12
16/1: 16, 0, 12
17/1: 17, 0, 12
18/1: 18, 0, 12
19/1: 19, 0, 22
19/2: 19, 0, 22
20/1: 20, 0, 22
20/2: 20, 0, 22
22/1: 22, 0, 13
22/2: 1022, 0, 15
23/1: 23, 0, 12
23/2: 1023, 0, 22
24/1: 24, 0, 12
24/2: 1024, 0, 22
25/1: 25, 0, 49
26/1: 26, 0, 49
27/1: 27, 0, 51
28/1: 28, 0, 51
29/1: 29, 0, 49
29/2: 29, 0, 49
33/1: 33, 0, 49
33/2: 33, 0, 49
36/1: 36, 0, 38
37/1: 37, 0, 38
38/1: 38, 0, 38
39/1: 39, 0, 38
40/1: 40, 0, 38
41/1: 41, 2, 23
41/2: 0, 1, 36
42/1: 42, 0, 23
42/2: 1042, 0, 36
43/1: 4301, 0, 17
43/2: 4302, 0, 12
43/3: 4303, 0, 44
43/4: 4304, 0, 36
43/5: 4303, 0, 44
43/6: 4304, 0, 36
46/1: 46, 0, 17
47/1: 47, 0, 17
48/1: 48, 0, 4
49/1: 49, 0, 9
51/1: 51, 0, 5
52/1: 52, 0, 7
53/1: 53, 0, 17
54/1: 54, 0, 22
55/1: 55, 0, 12
56/1: 56, 0, 12
57/1: 57, 0, 12
58/1: 58, 0, 12
59/1: 59, 0, 22
62/1: 62, 0, 23
65/1: 65, 0, 22
65/2: 1065, 0, 22
68/1: 68, 0, 13
68/2: 1068, 0, 15
70/1: 70, 0, 49
71/1: 71, 0, 38
80/1: 80, 0, 106
82/1: 82, 0, 113
83/1: 83, 0, 118
84/1: 84, 0, 120
87/1: 87, 0, 88
87/2: 87, 0, 88
"""

# list: PropertyTypeID/PropertySetID/DefaultIndex, ...
PROPERTY_LISTS = """
1: 1/1/4, 2/1/4, 3/2/0, 4/2/0, 5/1/1, 6/1/1, 7/1/0
2: 1/1/4, 2/1/4, 3/1/0, 4/1/0, 5/2/0, 6/2/0, 7/1/0
3: 1/2/4, 2/2/4, 3/2/0, 4/2/0, 5/2/0, 6/2/0, 7/2/1
4: 1/1/2, 2/1/2, 3/2/0, 4/2/0, 5/2/0, 6/2/0, 7/1/0
5: 1/2/4, 2/2/4, 3/2/0, 4/2/0, 5/2/0, 6/2/0, 7/1/0
6: 1/2/4, 2/2/4, 3/2/0, 4/2/0, 5/2/0, 6/2/0, 7/3/2
7: 5/2/0, 6/2/0
8: 5/1/1, 6/1/1
9: 1/1/4, 2/1/4, 3/2/0, 4/2/0, 5/2/0, 6/2/0, 7/1/0, 8/1/0, 9/1/1
10: 1/1/4, 2/1/4, 3/1/0, 4/1/0, 5/2/0, 6/2/0, 7/1/0, 8/1/0, 9/2/0
11: 1/1/4, 2/1/4, 3/2/0, 4/2/0, 5/1/1, 6/1/1, 7/1/0, 8/1/0, 9/2/0
12: 1/1/4, 2/1/4, 3/2/0, 4/2/0, 5/2/0, 6/2/0, 7/1/0, 8/2/0, 9/2/0
"""

PROPERTY_TYPES = ['Sensitivity', 'Alt Sensitivity', 'Pre Alarm', 'Alt Pre Alarm', 'Verification',
                  'Alt Verification', 'Base', 'Operation', 'AltOperation']

SENSITIVITY = '0 "Most" = 1; 1 "More" = 2; 2 "Normal" = 3; 3 "Less" = 4; 4 "Least" = 5'
PRE_ALARM = ('0 "None" = 0; 1 "50%" = 1; 2 "55%" = 2; 3 "60%" = 3; 4 "65%" = 4; 5 "70%" = 5; '
             '6 "75%" = 6; 7 "80%" = 7; 9 "90%" = 9')
NO_YES = '0 "No" = 0; 1 "Yes" = 1'
# (PropertyTypeID, PropertySetID): Index "Name" = Value; ...
PROPERTY_VALUES = [
    ((1, 1), SENSITIVITY), ((1, 2), '4 "N/A" = 0'), ((1, 3), '0 "N/A" = 0'),
    ((2, 1), SENSITIVITY), ((2, 2), '4 "N/A" = 0'), ((2, 3), '0 "N/A" = 0'),
    ((3, 1), PRE_ALARM), ((3, 2), '0 "None" = 0'),
    ((4, 1), PRE_ALARM), ((4, 2), '0 "None" = 0'),
    ((5, 1), NO_YES), ((5, 2), '0 "N/A" = 0'),
    ((6, 1), NO_YES), ((6, 2), '0 "N/A" = 0'),
    ((7, 1), '0 "Standard" = 0; 1 "Relay" = 1; 2 "Isolator" = 2; 3 "Sounder" = 3'),
    ((7, 2), '1 "Relay" = 1'), ((7, 3), '2 "Isolator" = 2'),
    ((9, 1), NO_YES), ((9, 2), '0 "N/A" = 0'),
]

# ---- Model properties -------------------------------------------------------------------------
# Keys: every (PanelModelID, DeviceTypeID) pair of the device-type lists plus these variant pairs.
EXTRA_PAIRS = [(46, 80), (47, 80), (53, 80), (61, 22), (64, 23), (65, 10), (65, 11)] + \
    [(65, t) for t in range(15, 22)] + [(65, 80), (67, 4), (67, 7), (67, 9), (67, 12), (67, 13),
                                        (67, 22), (68, 15), (70, 80)]


def span(a, b):
    return list(range(a, b + 1))


# PropertyListID: model -> [(types or None for "all other types", list)], first match wins.
PROPERTY_LIST_RULES = {}
for m in (1, 4, 48):
    PROPERTY_LIST_RULES[m] = [([4, 15, 16], 2), ([6], 1)]
PROPERTY_LIST_RULES[2] = [([5, 15, 16], 10), ([6], 11), ([102], 12), ([103, 104], 9)]
PROPERTY_LIST_RULES[3] = [([4], 2), ([6], 1)]
PROPERTY_LIST_RULES[5] = [(None, 3)]
PROPERTY_LIST_RULES[6] = PROPERTY_LIST_RULES[7] = [(None, 5)]
PROPERTY_LIST_RULES[8] = [(None, 6)]
for m in span(9, 20) + span(22, 29) + [33] + span(36, 40) + [43, 46, 47] + span(54, 59) + \
        [61, 65] + span(67, 71) + [87]:
    PROPERTY_LIST_RULES[m] = [(None, 7)]
PROPERTY_LIST_RULES[41] = PROPERTY_LIST_RULES[42] = [([24, 26], 8), (None, 7)]
PROPERTY_LIST_RULES[49] = PROPERTY_LIST_RULES[50] = [(None, 3)]
PROPERTY_LIST_RULES[51] = [([5, 15, 16], 2), ([6], 1)]
PROPERTY_LIST_RULES[52] = [(None, 5)]
PROPERTY_LIST_RULES[53] = [(None, 6)]
PROPERTY_LIST_RULES[62] = [([23], 7), ([24], 8)]
PROPERTY_LIST_RULES[64] = [([23, 25], 7), ([26], 8)]
PROPERTY_LIST_RULES[80] = PROPERTY_LIST_RULES[84] = [(None, 5)]
PROPERTY_LIST_RULES[82] = [(span(110, 114), 2), (span(142, 146), 1)]
PROPERTY_LIST_RULES[83] = [(span(115, 119) + span(132, 141), 2), (span(142, 146), 1)]

# OutputInput 0 (output) for these models and types, 1 for every other row.
OUTPUT_ROWS = [
    ([9, 10], [40, 41, 42, 43, 86, 87]),
    ([25, 26, 29, 33], [44, 48, 49, 81, 82]),
    ([27, 28], [44, 48, 49, 50, 51, 81, 82]),
    (span(36, 40) + [71], [38, 39, 85]),
    ([41], [38, 39] + span(44, 49) + span(81, 85)),
    ([42], span(44, 49) + span(81, 84)),
    ([43], [44]),
    ([70], [44] + span(48, 52) + [59, 81, 82]),
    ([87], [88, 89]),
]

# Panel codes. The personality is a code per device type; a carbon-monoxide combination takes the
# personality of its CO part (alarm 64, supervisory latching 65, non-latching 66, monitor latching
# 67, non-latching 68) and carries that part as its third input type (alarm 80, supervisory 81,
# monitor 82).
PERSONALITY = {
    4: 1, 13: 2, 5: 3, 6: 4, 7: 5, 8: 6, 9: 7, 10: 8, 11: 9, 12: 10, 15: 11, 16: 12, 17: 56,
    18: 13, 19: 14, 20: 15, 21: 16, 22: 17, 23: 18, 24: 19, 25: 20, 26: 21, 27: 22, 28: 23,
    29: 24, 30: 26, 31: 27, 32: 28, 33: 29, 34: 57, 35: 30, 36: 0, 80: 31,
    38: 33, 39: 34, 40: 32, 41: 35, 42: 36, 43: 37, 44: 38, 45: 39, 46: 40, 47: 41, 48: 42,
    49: 43, 50: 25, 51: 44, 52: 45, 59: 46, 81: 47, 82: 48, 83: 49, 84: 52, 85: 53, 86: 54,
    87: 55, 88: 70, 89: 71, 102: 50, 103: 50, 104: 51,
}
CO_PART = {'Alarm': (64, 80), 'Supv Latching': (65, 81), 'Supv Non Latching': (66, 81),
           'Monitor Latching': (67, 82), 'Monitor Non Latching': (68, 82)}

# ActiveType by device type: 1 alarm, 2 supervisory, 3 heat alarm, 4 water flow, 7 notification
# output, 11 monitor, control, none and relay, 19 synchronised output, 37 city tie. A CO
# combination takes the type of its smoke or heat part; the CO-only types that of their kind.
ACTIVE_TYPE_GROUPS = [
    (1, [4, 5, 6, 9, 12, 22, 23, 24, 25, 26, 27, 28, 30, 105] + span(110, 119) + span(142, 146)),
    (2, [10, 11, 15, 16, 32, 33, 106, 107] + span(132, 141)),
    (3, [7, 8, 29, 102, 103, 104] + span(120, 129)),
    (4, [13, 31]),
    (7, span(44, 49) + span(81, 84)),
    (11, span(17, 21) + [34, 35, 36, 80] + span(38, 43) + span(85, 87) + [108, 109]),
    (19, [50, 51, 52, 88, 89]),
    (37, [59]),
]
# Third input type of the heat and smoke types of Wexo_M02.
ACTIVE3_M02 = {102: 84, 103: 79, 104: 79}
# Wexo_M02's heat and supervisory-smoke types switch to the smoke personality in their alternate
# operation.
ALT_PERSONALITY_M02 = {103: 1, 104: 1}
WEXO2_DETECTORS = (80, 82, 83, 84)

# Module timer word: models -> (value, types or None for all rows of the model).
MOD_TIMERS = [
    ([9, 10, 46, 47], 30, None),
    ([27, 28, 70], 10, [50, 51, 52]),
    ([54, 59, 65, 67], 768, [13]),
    ([68, 69], 768, None),
    ([87], 20561, None),
]


# ---- Expansion --------------------------------------------------------------------------------

def parse_models():
    rows = []
    for line in MODELS.strip().splitlines():
        cells = re.findall(r'"[^"]*"|\S+', line)
        rows.append([c.strip('"') if c.startswith('"') else int(c) for c in cells])
    return rows


def parse_device_types():
    rows = []
    for line in DEVICE_TYPES.strip('\n').splitlines():
        number, symbol, caption = line.split('|')
        rows.append((int(number), symbol, caption))
    for n in range(90, 102):
        rows.append((n, f'devOutputFutureUse{n - 87}', f'devOutputFutureUse{n - 87}'))
    rows.sort(key=lambda r: r[0])
    return rows


def parse_devtype_lists():
    """Rows (DevTypeListID, DeviceTypeID, Market, MatchKeyID, PanelModelID) in table order."""
    rows = []
    for line in DEVTYPE_LISTS.strip().splitlines():
        m = re.fullmatch(r'list (\d+): (.*)', line)
        list_id = int(m.group(1))
        for group in re.split(r'; (?=model )', m.group(2)):
            g = re.fullmatch(r'model (\d+): (.*)', group)
            model = int(g.group(1))
            for part in re.split(r'; ', g.group(2)):
                key = 0
                k = re.fullmatch(r'(.*) \(match key (\d+)\)', part)
                if k:
                    part, key = k.group(1), int(k.group(2))
                for t in part.split(', '):
                    market = 1 if t.endswith('*') else 3
                    rows.append((list_id, int(t.rstrip('*')), market, key, model))
    return rows


def parse_model_address():
    rows = []
    for line in MODEL_ADDRESS.strip().splitlines():
        m = re.fullmatch(r'(\d+)/(\d+): (\d+), (\d+), (\d+)', line)
        rows.append(tuple(int(x) for x in m.groups()))
    return rows


def parse_property_lists():
    rows = []
    for line in PROPERTY_LISTS.strip().splitlines():
        list_id, entries = line.split(': ')
        for e in entries.split(', '):
            rows.append((int(list_id),) + tuple(int(x) for x in e.split('/')))
    return rows


def parse_property_values():
    rows = []
    for (ptype, pset), text in PROPERTY_VALUES:
        for e in text.split('; '):
            m = re.fullmatch(r'(\d+) "([^"]*)" = (\d+)', e)
            rows.append((ptype, pset, int(m.group(1)), m.group(2), int(m.group(3))))
    return rows


def lookup_rule(rules, model, dtype):
    for types, value in rules[model]:
        if types is None or dtype in types:
            return value
    raise ValueError(f'no property list for model {model} type {dtype}')


def model_properties(models, devtype_lists, device_types):
    detectors = {r[1] for r in models if r[5] == 1}
    captions = {r[0]: r[2] for r in device_types}
    pairs = []
    for row in devtype_lists:
        pair = (row[4], row[1])
        if pair not in pairs:
            pairs.append(pair)
    for pair in EXTRA_PAIRS:
        assert pair not in pairs, pair
        pairs.append(pair)
    pairs.sort()  # rows stand in (PanelModelID, DeviceTypeID) order
    outputs = {(m, t) for models_, types in OUTPUT_ROWS for m in models_ for t in types}
    active = {t: a for a, types in ACTIVE_TYPE_GROUPS for t in types}
    rows = []
    for model, dtype in pairs:
        caption = captions[dtype]
        co = caption.split(' + CO ')[1] if ' + CO ' in caption else None
        if dtype in range(105, 110):
            co = caption[3:]
        personality = CO_PART[co][0] if co else PERSONALITY[dtype]
        active3 = 0
        if model == 2 and dtype in ACTIVE3_M02:
            active3 = ACTIVE3_M02[dtype]
        elif model in WEXO2_DETECTORS and co:
            active3 = CO_PART[co][1]
        # The second input type is 17 on detector rows, except their monitor and unlatch types, and 7
        # on every module row.
        active2 = 17 if model in detectors and dtype not in (17, 80) else 7
        timer = 0
        for timer_models, value, types in MOD_TIMERS:
            if model in timer_models and (types is None or dtype in types):
                timer = value
        alt_personality = ALT_PERSONALITY_M02.get(dtype, personality) if model == 2 else personality
        rows.append((model, dtype, lookup_rule(PROPERTY_LIST_RULES, model, dtype),
                     0 if (model, dtype) in outputs else 1, personality, active[dtype], active2,
                     active3, 29, timer, active[dtype], active3, alt_personality))
    return rows


# ---- Writing ----------------------------------------------------------------------------------

def escape(text):
    return (str(text).replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')
            .replace('"', '&quot;'))


def table(root, element, columns, rows, indent='  '):
    lines = ['<?xml version="1.0" encoding="ISO-8859-1"?>', f'<{root}>']
    for row in rows:
        assert len(row) == len(columns)
        attrs = ' '.join(f'{c}="{escape(v)}"' for c, v in zip(columns, row))
        lines.append(f'{indent}<{element} {attrs} />')
    lines.append(f'</{root}>')
    return '\r\n'.join(lines)


def write(name, text):
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(text.encode('iso-8859-1'))


MODEL_COLUMNS = ['ModelID', 'PanelModelID', 'SlideSwitch', 'Brand', 'Name', 'Detector',
                 'NumberAddresses', 'FamilyType', 'HardwareType', 'ModelName']


def main():
    os.makedirs(OUT, exist_ok=True)
    models = parse_models()
    lutre = []
    for r in models:
        if r[1] in LUTRE_DROPPED:
            continue
        r = list(r)
        if r[1] in LUTRE_RENAMED:
            r[4], r[9] = LUTRE_RENAMED[r[1]]
        lutre.append(r)
    device_types = parse_device_types()
    devtype_lists = parse_devtype_lists()
    tables = [
        ('tblModels.XML', 'Models', 'Model', MODEL_COLUMNS, models, 71),
        ('tblModelsLutre.XML', 'Models', 'Model', MODEL_COLUMNS, lutre, 63),
        ('tblDeviceTypes.XML', 'DeviceTypes', 'DeviceType',
         ['DeviceTypeID', 'DeviceType', 'UserDeviceType'], device_types, 149),
        ('tblDeviceTypeLists.XML', 'DevTypeLists', 'DevTypeList',
         ['DevTypeListID', 'DeviceTypeID', 'Market', 'MatchKeyID', 'PanelModelID'],
         devtype_lists, 384),
        ('tblModelAddress.XML', 'ModelAddress', 'Model',
         ['ModelID', 'Address', 'DevTypeListID', 'DependentAddress', 'DefaultDeviceTypeID'],
         parse_model_address(), 77),
        ('tblModelProperties.XML', 'ModelProperties', 'ModelProperty',
         ['PanelModelID', 'DeviceTypeID', 'PropertyListID', 'OutputInput', 'Personality',
          'ActiveType', 'Active2Type', 'Active3Type', 'TroubleType', 'ModTimer', 'AltActiveType',
          'AltActive3Type', 'AltPersonality'],
         model_properties(models, devtype_lists, device_types), 378),
        ('tblPropertyLists.XML', 'PropertyLists', 'PropertyList',
         ['PropertyListID', 'PropertyTypeID', 'PropertySetID', 'DefaultIndex'],
         parse_property_lists(), 82),
        ('tblPropertyTypes.XML', 'PropertyTypes', 'PropertyType', ['PropertyTypeID', 'Name'],
         list(enumerate(PROPERTY_TYPES, 1)), 9),
    ]
    for name, root, element, columns, rows, count in tables:
        if len(rows) != count:
            sys.exit(f'{name}: {len(rows)} rows, expected {count}')
        write(name, table(root, element, columns, rows))
    values = parse_property_values()
    if len(values) != 49:
        sys.exit(f'tblPropertyValues.XML: {len(values)} rows, expected 49')
    write('tblPropertyValues.XML',
          table('PropertyValues', 'PropertyValue',
                ['PropertyTypeID', 'PropertySetID', 'Index', 'Name', 'Value'], values, indent=''))


if __name__ == '__main__':
    main()
