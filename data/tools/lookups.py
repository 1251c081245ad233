#!/usr/bin/env python3
"""Writes the diagnostic lookup tables and InternatlPoints.XML under data/lookup/.

Run once after changing a table here: python3 data/tools/lookups.py
Every file: ISO-8859-1, CR LF between lines, no line end after the closing root tag. Attributes
are padded with blanks so that the columns line up; the trouble-bit tables write a blank on each
side of the equals sign of Name.
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'lookup')

# BitPosition, Type, Description
DEVICE_STATE_BITS = [
    (0, 'Normal', 'Alarm Verify'),
    (1, 'Normal', 'Alarm'),
    (2, 'Normal', 'Active'),
    (3, 'Normal', 'PreAlarm'),
    (4, 'Trouble', 'Dirty Alert'),
    (5, 'Normal', 'Relay Confirmation'),
    (6, 'Normal', 'not used'),
    (7, 'Normal', 'not used'),
    (8, 'Normal', 'not used'),
    (9, 'Fault', 'Open Fault'),
    (10, 'Fault', 'Ground Fault'),
    (11, 'Fault', 'Communication Fault'),
    (12, 'Fault', 'Short Fault'),
    (13, 'Fault', 'Type Fault'),
    (14, 'Fault', 'Personality Fault'),
    (15, 'Fault', 'Unexpected(unconfigured) Fault'),
    (16, 'Fault', 'Brand (Compatibility) Fault'),
    (17, 'Fault', 'Internal Device Fault'),
    (18, 'Fault', 'Test Fault'),
    (19, 'Fault', 'Invalid Address Fault'),
    (20, 'Fault', 'Duplicate Address Fault'),
    (21, 'Fault', 'Riser Fault'),
    (22, 'Fault', 'Dirty Fault'),
    (23, 'Fault', 'Base Type Fault'),
    (24, 'Fault', 'Device Init Fault'),
    (25, 'Fault', 'Sensitivity Fault'),
    (26, 'Fault', 'Configuration Fault'),
    (27, 'Normal', 'Active3'),
    (28, 'Normal', 'Aux fault'),
    (29, 'Normal', 'DrimoSPI fault'),
    (30, 'Normal', 'not used'),
    (31, 'Normal', 'not used'),
]

# BitPosition, Name, Description (rows in file order: bits 7..0, 15..8, 23..16, 31..24)
SENSOR_TROUBLE_BITS = [
    (7, 'OPTICAL VALUE TOO HIGH', 'Filtered Optical Test value too big.'),
    (6, 'OPTICAL QUIESCENT (8 filter) TOO LOW', 'Min. quiescent value threshold Optical sensor not met - dirtied.'),
    (5, 'OPTICAL QUIESCENT(8 filter) TOO HIGH', 'Max. quiescent value threshold Optical sensor exceed  - dirtied.'),
    (4, 'AMBIENT LIGHT TOO HIGH', 'Ambient light 4x in a row too high.'),
    (3, 'VERIFY ERROR', 'Double failure by EEPROM WRITE Verify.'),
    (2, 'TYPE ERROR', 'In EEPROM data, non-existent device type.'),
    (1, 'EE TIMEOUT', 'Timeout with EEPROM-WRITE.'),
    (0, 'EEPROM ERROR', 'Error with EEPROM Id, EEProm not initialized.'),
    (15, 'AD TIMEOUT', 'A/D converter defect - no conversion end.'),
    (14, 'THERMAL VALUE TOO LOW', 'Filtered Thermal Test value too small.'),
    (13, 'THERMAL VALUE TOO HIGH', 'Filtered Thermal Test value too big.'),
    (12, 'ION VALUE TOO LOW', 'Filtered Ion Test value too small.'),
    (11, 'ION QUIESCENT(filter 8) TOO LOW', 'Min. quiescent value threshold Ion sensor not met - dirtied.'),
    (10, 'ION QUIESCENT(filter 8) TOO HIGH', 'Max. quiescent value threshold Ion sensor exceed  - dirtied.'),
    (9, 'ION SLOPE TOO STEEP', 'Ion chamber test value slope was 2x too steep.'),
    (8, 'OPTICAL VALUE TOO LOW', 'Filtered Optical Test value too small.'),
    (23, 'RELAY TOGGLED', 'External or isolator relay is toggled.'),
    (22, 'RELAY TOGGLE FAULT', 'External of isolator relay does not switch.'),
    (21, 'RELAY BASE SHORT', 'Short circuit on relay base.'),
    (20, 'VECTOR TOO SMALL', 'Static value for vector measurement too small.'),
    (19, 'VECTOR TOO BIG', 'Static value for vector measurement too big.'),
    (18, 'AMP DECAY TOO LOW', 'Amplitude decay 2. test value during ESK too slow.'),
    (17, 'AMP DECAY TOO HIGH', 'Amplitude decay 2. test value during ESK too fast.'),
    (16, 'AMP VALUE TOO SMALL', 'Amplitude 1. test value during ESK test too small.'),
    (31, 'BIT 31', 'BIT 31 Sensor Trouble'),
    (30, 'BIT 30', 'BIT 30 Sensor Trouble'),
    (29, 'BIT 29', 'BIT 29 Sensor Trouble'),
    (28, 'BIT 28', 'BIT 28 Sensor Trouble'),
    (27, 'LINE SHORT', 'Device has switched to a short circuit with the closing of the isolator relay.'),
    (26, 'LIGHT MEASUREMENT ERROR', 'Error with transmitted light measurment.'),
    (25, 'EXTERNAL D LINE OPEN', 'Open circuit on external D line.'),
    (24, 'EXTERNAL D LINE SHORT', 'Short circuit on external D line.'),
]

# BitPosition, Name, Description (same row order)
MODULE_TROUBLE_BITS = [
    (7, 'MEMORY FAIL', 'RAM Test Failure'),
    (6, 'THIRDWIRE TROUBLE', 'Voltage Level trouble on third wire, for 2-wire smoke personality.'),
    (5, 'CLASS A TROUBLE', 'Class A trouble'),
    (4, 'LINE MONITOR TROUBLE', 'Measured voltage on the communications line monitor input circuit was outside the normal range.'),
    (3, 'VERIFY ERROR', 'Double failure by EEPROM WRITE Verify. On older versions of the module firmware, this fault will latch the AD.'),
    (2, 'AD TIMEOUT', 'Timeout during A/D conversion. On older versions of the module firmware, this fault will latch the AD.'),
    (1, 'EE TIMEOUT', 'Timeout with EEPROM-WRITE. On older versions of the module firmware, this fault will latch the AD.'),
    (0, 'EEPROM ERROR', 'Error with EEProm Id, EEProm notinitialized. On older versions of the module firmware, this fault will latch the AD.'),
    (15, 'BIT 15', 'BIT 15 Module Trouble'),
    (14, 'BIT 14', 'BIT 14 Module Trouble'),
    (13, 'BIT 13', 'BIT 13 Module Trouble'),
    (12, 'BIT 12', 'BIT 12 Module Trouble'),
    (11, 'BIT 11', 'BIT 11 Module Trouble'),
    (10, 'BIT 10', 'BIT 10 Module Trouble'),
    (9, 'VECTOR TOO SMALL', 'Static value for vector measurement too small.'),
    (8, 'VECTOR TOO BIG', 'Static value for vector measurement too big.'),
    (23, 'BIT 23', 'BIT 23 Module Trouble'),
    (22, 'BIT 22', 'BIT 22 Module Trouble'),
    (21, 'BIT 21', 'BIT 21 Module Trouble'),
    (20, 'BIT 20', 'BIT 20 Module Trouble'),
    (19, 'CH 1/CH2 GROUND FAULT', 'Channel 1 has a ground fault. If bits are from the 2nd channel of a two channel device, than this is a Channel 2 ground fault.'),
    (18, 'CH 1 RELAY TROUBLE', 'Channel 1/alarm relay has toggled from its active state.'),
    (17, 'CH 1/CH2 SHORT CIRCUIT', 'Short circuit on Channel 1. If bits are from the 2nd channel of a two channel device, than this is a Channel 2 short circuit fault.'),
    (16, 'CH 1/CH2 OPEN CIRCUIT', 'Open circuit on Channel 1. If bits are from the 2nd channel of a two channel device, than this is a Channel 2 open circuit fault.'),
    (31, 'Fatal Fault', 'BIT 31 Fatal Module Fault'),
    (30, 'BIT 30', 'BIT 30 Module Trouble'),
    (29, 'BIT 29', 'BIT 29 Module Trouble'),
    (28, 'BIT 28', 'BIT 28 Module Trouble'),
    (27, 'BIT 27', 'BIT 27 Module Trouble'),
    (26, 'BIT 26', 'BIT 26 Module Trouble'),
    (25, 'BIT 25', 'BIT 25 Module Trouble'),
    (24, 'BIT 24', 'BIT 24 Module Trouble'),
]

# ID, StatusType, Loop, Description; Byte and Bit follow from ID
LOOP_STATUS = [
    (1, 'undef', 0, 'Undefined'),
    (2, 'Fault', 1, 'Lim Fault'),
    (3, 'Fault', 2, 'Lim Fault'),
    (4, 'Fault', 1, 'Line Fault'),
    (5, 'Fault', 2, 'Line Fault'),
    (6, 'Fault', 1, 'Map Fault'),
    (7, 'Fault', 2, 'Map Fault'),
    (8, 'Normal', 1, 'Mapping in Progress'),
    (9, 'Normal', 2, 'Mapping in Progress'),
    (10, 'Normal', 1, 'Mapping Enabled'),
    (11, 'Normal', 2, 'Mapping Enabled'),
    (12, 'Trouble', 1, 'Trouble from an unconfigured device'),
    (13, 'Trouble', 2, 'Trouble from an unconfigured device'),
    (14, 'Fault', 1, 'Line Quality Fault'),
    (15, 'Fault', 2, 'Line Quality Fault'),
    (16, 'Normal', 1, 'Line Initialization'),
    (17, 'Normal', 2, 'Line Initialization'),
    (18, 'Trouble', 1, 'Alarm from an unconfigured device'),
    (19, 'Trouble', 2, 'Alarm from an unconfigured device'),
    (20, 'Fault', 1, 'One or more device(s) is(are) set to address zero'),
    (21, 'Fault', 2, 'One or more device(s) is(are) set to address zero'),
    (22, 'Fault', 0, 'Loop 1 or Loop 2 has a device ground fault or a system ground fault'),
    (23, 'Normal', 0, 'Device reset in progress on Loop 1 or Loop 2'),
    (24, 'Normal', 1, 'Aux Reset'),
    (25, 'Trouble', 1, 'A Dirty Device has been detected'),
    (26, 'Trouble', 2, 'A Dirty Device has been detected'),
    (27, 'Fault', 0, 'Ground Fault'),
    (28, 'Fault', 1, 'Lim card is not communicating'),
    (29, 'Fault', 2, 'Lim card is not communicating'),
    (30, 'Trouble', 1, 'A Balanced Map has been detected'),
    (31, 'Trouble', 2, 'A Balanced Map has been detected'),
    (32, 'Normal', 1, 'Mapping has been suspended'),
    (33, 'Normal', 2, 'Mapping has been suspended'),
    (34, 'Normal', 0, 'The loop controller is in stand alone'),
    (35, 'Normal', 0, 'A stand alone alarm'),
    (36, 'Fault', 1, 'A device is in ground fault'),
    (37, 'Fault', 2, 'A device is in ground fault'),
    (38, 'Normal', 1, 'A line reset is in progress'),
    (39, 'Normal', 2, 'A line reset is in progress'),
    (40, 'Normal', 1, 'Device new starts are in progress'),
    (41, 'Normal', 2, 'Device new starts are in progress'),
    (42, 'Normal', 1, 'Device supervision is in progress'),
    (43, 'Normal', 2, 'Device supervision is in progress'),
    (44, 'Normal', 1, 'Sensor initialization is in progress'),
    (45, 'Normal', 2, 'Sensor initialization is in progress'),
    (46, 'Normal', 1, 'is powering Up'),
    (47, 'Normal', 2, 'is powering Up'),
    (48, 'Normal', 1, 'Device reset is in progress'),
    (49, 'Normal', 2, 'Device reset is in progress'),
    (50, 'Normal', 1, 'Actual map does not match expected map'),
    (51, 'Normal', 2, 'Actual map does not match expected map'),
    (52, 'Fault', 1, 'Maximum devices has exeeded on Loop'),
    (53, 'Fault', 2, 'Maximum devices has exeeded on Loop'),
    (54, 'Fault', 0, 'LIM 1 is incompatible with current brand of panel'),
    (55, 'Fault', 0, 'LIM 2 is incompatible with current brand of panel'),
    (56, 'Trouble', 0, 'Service Detector (Dirty Trouble or Fault on both Loops)'),
    (57, 'Normal', 1, 'Query ready comm current test in operation'),
    (58, 'Normal', 2, 'Query ready comm current test in operation'),
    (59, 'Fault', 1, 'LIM Internal fault (OP AMP monitor fault)'),
    (60, 'Fault', 2, 'LIM Internal fault (OP AMP monitor fault)'),
    (61, 'Normal', 2, 'Loop 2 Available'),
    (62, 'Fault', 0, 'CRC Table fault'),
    (63, 'Undef', -1, 'Undefined'),
    (64, 'Undef', -1, 'Undefined'),
]

# Value, MapError, Description, Data1 (None: no attribute), Data2; Sol is "TODO" in every row
MAPPING_ERRORS = [
    (0, 'NO ERROR', 'No mapping error was detected.', '', ''),
    (1, 'MAP CMD FAILURE', 'The actual mapping command failed, the device did not draw current, or it was not possible to obtain stable mapping data from the loop.', 'Short Address of the device being mapped', ''),
    (2, 'UNMAPPED CMD FAILURE', 'The actual mapping command failed, the device did not draw current, or it was not possible to obtain stable mapping data from the loop.', 'Short Address of the device being mapped', ''),
    (3, 'PROCESS CHAIN ERROR 1', 'Unable to properly build a chain of devices from the loop controller. This would indicate that one or more devices are not operating consistently on the line.', 'Short Address of the device we are processing the chain for. This is not nescessarily an EOL', ''),
    (4, 'BUILD TABLES ERROR', 'Map tables have not been built correctly. Read the current map and review the map against the expected map. Then write the expected map back to the panel.', '', ''),
    (5, 'MAP MISMATCH', "Unable to correlate the expected map to the map obtained from the loop wiring. Read the current map and review the map against the expected map. Then write the expected map back to the panel or 'Accept' the map via the panel LCD.", '', ''),
    (6, 'REASSIGNMENT ERROR', 'Setting the Device Address in the device failed.', 'Short Address of the device we are attempting to address', ''),
    (7, 'MAP LIST LOOP ERROR', 'This is a failure detected during map supervision. The map in use has invalid data. A rebuild of the map was scheduled.', '', ''),
    (8, 'MAP LIST DIFF ERROR', 'Mapping supervision detected a change on the loop. A rebuild of the map was scheduled.', 'Short Address of the device being supervised', ''),
    (9, 'MAP ADDR DIFF ERROR', 'Mapping supervision detected that the Device Address or the Short Address of the Device being supervised has changed. A rebuild of the map was scheduled.', 'Short Address of the device being supervised', ''),
    (10, 'MAP SUPV CMD ERROR', 'The actual mapping command failed, the device did not draw current, or it was not possible to obtain stable mapping data from the loop. A rebuild of the map was scheduled.', 'Short Address of the device being supervised', ''),
    (11, 'MAPPING ABORTED', 'Mapping was aborted by an external event, such as a device restarting.', '', ''),
    (12, 'MAP BAD TYPE ERROR', 'Mapping supervision detected that the Device Type of the Device being supervised has changed. For example, a sensor was replaced with a module at the same location.', '', ''),
    (13, 'MAP LINE FAULT ERROR', 'Mapping was aborted because there is short or open on the loop wiring. An open or short on a Class A system will cause this. A short that takes the entire loop down will cause this on a Class B system.', '', ''),
    (14, 'MAP INIT ERROR', 'Unable to recreate current map at startup. The panel will rebuild the actual map.', '', ''),
    (15, 'MAP ASSIGNMENT ERROR', 'Assignment of a short address to a device failed. This could lead to duplicate short addresses and mapping failures.', 'Short Address of the device that failed assignment', ''),
    (16, 'MAP DISABLE ERROR', 'Mapping has been configured to be disabled.', '', ''),
    (17, '', '', '', ''),
    (18, 'MAP EOL ERROR', 'Greater than 125 End of Lines on the Loop.', '', ''),
    (19, 'PROCESS CHAIN ERROR 2', 'Unable to properly build a chain of devices from the loop controller. This is an indication that 2 devices appear to be in the same location in the chain. This would indicate that one or more devices are not operating consistently on the line.', None, 'Offset into the chain that we are adding the device'),
    (20, 'PROCESS CHAIN ERROR 3', 'Unable to properly build a chain of devices from the loop controller. This would indicate that one or more devices are not operating consistently on the line.', 'Short Address of the device we are attempting to add into the chain', 'Offset into the chain that we are adding the device'),
    (21, 'EOL CHECK ERROR', 'The response list of devices at the end of lines do not match the currently built map. This would indicate that one or more devices are not operating consistently on the line.', '', ''),
]

# Value, Msg; DisplayMsg is empty in every row
MESSAGE_COUNTERS = [
    (0, 'Query new Status Command'),
    (1, 'Not Used'),
    (2, 'Not Used'),
    (3, 'Not Used'),
    (4, 'Not Used'),
    (5, 'Map Device'),
    (6, 'Query End Of Line'),
    (7, 'Query Isolator'),
    (8, 'Query Status'),
    (9, 'Pulse Visible LED'),
    (10, 'Query Map Result'),
    (11, 'Query Alarm Status'),
    (12, 'Query PreAlarm Status'),
    (13, 'Query Normal Status'),
    (14, 'Query Trouble Status'),
    (15, 'Query New Start Status'),
    (16, 'Query Active Status'),
    (17, 'Query Relay Status'),
    (18, 'Ground Fault Check'),
    (19, 'Query Additional Status'),
    (20, 'Query Group Mask'),
    (21, 'Module PFX'),
    (22, 'Query Ready Comm'),
    (23, 'Find Serial Number'),
    (24, 'Find New Alarm'),
    (25, 'Find New PreAlarm'),
    (26, 'Find New Normal'),
    (27, 'Find New Trouble'),
    (28, 'Find New Start'),
    (29, 'Find New Active'),
    (30, 'Find New Active3'),
    (31, 'Find New Normal3'),
    (32, 'Get Device Info Command'),
    (33, 'Not Used'),
    (34, 'Not Used'),
    (35, 'Not Used'),
    (36, 'Reset Device'),
    (37, 'Enable Device'),
    (38, 'Disable Device'),
    (39, 'Release Device'),
    (40, 'Enable Visible LED'),
    (41, 'Disable Visible LED'),
    (42, 'Enable External Output'),
    (43, 'Disable External Output'),
    (44, 'Open Line Isolator'),
    (45, 'Close Line Isolator'),
    (46, 'Reset Device Status'),
    (47, 'Move EEPROM to RAM'),
    (48, 'Assign Short Address'),
    (49, 'Assign Group Address'),
    (50, 'Enter Service Mode'),
    (51, 'Select Sensors'),
    (52, 'Write Value to RAM'),
    (53, 'Write Value to EEPROM'),
    (54, 'Assign All Address'),
    (55, 'Relay Control'),
    (56, 'Read Software Version'),
    (57, 'Read Device Status'),
    (58, 'Read Sensor Values'),
    (59, 'Read Specific Trouble'),
    (60, 'Read Value From RAM'),
    (61, 'Send Value to Visible LED'),
    (62, 'Output Sync Pulse'),
    (63, 'Not Used'),
    (64, 'LIM Command Initiate Reset'),
    (65, 'LIM Command Initiate Restart'),
    (66, 'LIM Processor Status Query'),
    (67, 'LIM Enable Loop'),
    (68, 'LIM Disable Loop'),
    (69, 'LIM Line Intialization Complete'),
    (70, 'LIM Send a Device Message'),
    (71, 'LIM Get a Device Reply'),
    (72, 'LIM Configure Loop'),
    (73, 'LIM Query Current Configuration'),
    (74, 'LIM Send Signal Rate'),
    (75, 'LIM Query Signal Status'),
]

# ID, Description; Byte and Bit follow from ID
SYSTEM_STATUS = [
    (1, 'AC Brownout Active'),
    (2, 'ground fault'),
    (3, "charger trouble 'charger\ttroub'"),
    (4, 'A.C. loss'),
    (5, "battery placement troub 'batt missing'"),
    (6, "battery trouble 'battery bad'"),
    (7, "aux power overcurrent 'AUX   Power troub'"),
    (8, 'Not Used'),
    (9, 'Not Used'),
    (10, 'Not Used'),
    (11, 'Not Used'),
    (12, 'Not Used'),
    (13, 'Not Used'),
    (14, 'Not Used'),
    (15, 'Not Used'),
    (16, "Internal Comm Fail 'intcomm fail'"),
    (17, 'WALK TEST MODE activated'),
    (18, 'DRILL MODE activated'),
    (19, 'RESET MODE activated'),
    (20, 'SIGNAL SILENCE activated'),
    (21, 'TROUBLE SILENCE activated'),
    (22, 'ALARM SILENCE activated'),
    (23, 'Not Used'),
    (24, 'Not Used'),
]

# Internal points: nine groups; group g numbers its points 1000 * g + 1, + 2, ...; PANEL_ID counts
# from 0 across all groups in order.
INTERNAL_POINT_GROUPS = [10, 10, 28, 2, 7, 17, 4, 1, 8]

DECLARATION = '<?xml version="1.0" encoding="ISO-8859-1"?>'


def escape(text):
    return (str(text).replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')
            .replace('"', '&quot;'))


def lookup(root, item, columns, rows, spaced=()):
    """rows: one tuple per item, None for an attribute the row lacks."""
    cells = []
    for row in rows:
        cells.append([None if v is None else
                      f'{c}{" = " if c in spaced else "="}"{escape(v)}"' for c, v in zip(columns, row)])
    widths = [max(len(r[i] or '') for r in cells) for i in range(len(columns))]
    lines = [DECLARATION, f'<{root}>']
    for r in cells:
        parts = [(r[i] or '').ljust(widths[i]) for i in range(len(columns) - 1)] + [r[-1] or '']
        lines.append(f'  <{item} ' + ' '.join(parts) + '/>')
    lines.append(f'</{root}>')
    return '\r\n'.join(lines)


def byte_and_bit(n):
    return (n - 1) // 8, 7 - (n - 1) % 8


def internal_points():
    lines = [DECLARATION, '<InternalPoints>']
    panel_id = 0
    for group, size in enumerate(INTERNAL_POINT_GROUPS, 1):
        for k in range(1, size + 1):
            lines += ['  <InternalPoint>', f'     <QORV_ID>{1000 * group + k}</QORV_ID>',
                      f'     <PANEL_ID>{panel_id}</PANEL_ID>', '  </InternalPoint>']
            panel_id += 1
    lines.append('</InternalPoints>')
    return '\r\n'.join(lines)


def write(name, text):
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(text.encode('iso-8859-1'))


def main():
    os.makedirs(OUT, exist_ok=True)
    write('DeviceStateBits_Lookup.XML',
          lookup('DeviceStateBits_Lookup', 'DeviceStateBits_LookupItem',
                 ['BitPosition', 'Type', 'Description'], DEVICE_STATE_BITS))
    write('InternalSensorTroubleBits_Lookup.XML',
          lookup('InternalSensorTroubleBits_Lookup', 'InternalSensorTroubleBits_LookupItem',
                 ['BitPosition', 'Name', 'Description'], SENSOR_TROUBLE_BITS, spaced=('Name',)))
    write('InternalModuleTroubleBits_Lookup.XML',
          lookup('InternalModuleTroubleBits_Lookup', 'InternalModuleTroubleBits_LookupItem',
                 ['BitPosition', 'Name', 'Description'], MODULE_TROUBLE_BITS, spaced=('Name',)))
    write('LoopStatus_Lookup.XML',
          lookup('LoopStatus_Lookup', 'LoopStatus_LookupItem',
                 ['ID', 'StatusType', 'Byte', 'Bit', 'Loop', 'Description'],
                 [(i, t) + byte_and_bit(i) + (loop, d) for i, t, loop, d in LOOP_STATUS]))
    write('MappingErrors_Lookup.XML',
          lookup('MappingError_Lookup', 'MappingError_LookupItem',
                 ['Value', 'MapError', 'Description', 'Data1', 'Data2', 'Sol'],
                 [row + ('TODO',) for row in MAPPING_ERRORS]))
    write('MessageCounters_Lookup.XML',
          lookup('MessageCounters_lookup', 'MessageCounters_lookupItem',
                 ['Value', 'DisplayMsg', 'Msg'], [(v, '', m) for v, m in MESSAGE_COUNTERS]))
    write('SystemStatus_Lookup.XML',
          lookup('SystemStatus_Lookup', 'SystemStatus_LookupItem', ['ID', 'Byte', 'Bit', 'Description'],
                 [(i,) + byte_and_bit(i) + (d,) for i, d in SYSTEM_STATUS]))
    write('InternatlPoints.XML', internal_points())


if __name__ == '__main__':
    main()
